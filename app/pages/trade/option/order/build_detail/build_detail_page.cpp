/*
 * Builds the detail from its own copy of the order and passes the user's actions to a controller
 * made for this dialog. The order's lines sit in one widget, so a language change can replace them
 * without touching the rest of the column. The contract is requested at the first showing, not
 * during construction.
 */
#include "pages/trade/option/order/build_detail/build_detail_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "pages/trade/option/option_common/option_detail_lines.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/my_alert_head_page.h"

namespace {

constexpr int kWidth = 360;
constexpr int kLineHeight = 30;
constexpr int kFontSize = 14;
constexpr int kGap = 15;
constexpr int kButtonBottom = 30;

}  // namespace

BuildDetailPage::BuildDetailPage(const UnderlyingListItem& item, std::optional<BuildDetailArguments> arguments,
                                 QWidget* parent)
    : DialogFrame(QStringLiteral("buildDetail"), parent),
      logic_(platform::Get::put<BuildDetailLogic>()),
      item_(item),
      arguments_(arguments) {
  // The controller closes the dialog through this pointer, so it is set before a button can be
  // pressed.
  logic_.setDialog(this);
  setFixedWidth(kWidth);
  auto* head = new MyAlertHeadPage(translate(QStringLiteral("详情")), [this] { logic_.closeDialog(); }, this);
  column()->addWidget(head);
  column()->addSpacing(kGap);
  buildLines();
  column()->addSpacing(kGap);
  // For an order that cannot be changed, modify_ stays null and neither the button nor the space
  // below it is added.
  if (!OptionTexts::canChange(item_)) return;
  modify_ = button("buildDetailModify", "修改",
                   {.onPressed = [this] { logic_.modifyOrder(item_); },
                    .background = TdFixedColors::accent(),
                    .width = 80,
                    .textColor = TdFixedColors::textOnButtonGold()});
  column()->addWidget(modify_, 0, Qt::AlignHCenter);
  column()->addSpacing(kButtonBottom);
}

// Names its own controller, as another detail dialog may have registered a newer one since.
BuildDetailPage::~BuildDetailPage() { platform::Get::removeIfSame(&logic_); }

void BuildDetailPage::buildLines() {
  // Null on the first build, where delete does nothing. Later it also takes the old widget out of
  // the layout, so the new one at index 2 lands between the two gaps.
  delete lines_;
  lines_ = new QWidget(this);
  lines_->setObjectName(QStringLiteral("buildDetailLines"));
  auto* lines = new QVBoxLayout(lines_);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(0);
  for (const OptionTexts::Line& line : OptionTexts::orderLines(item_))
    OptionDetailLines::add(lines, line, kWidth, kLineHeight, kFontSize, lines_);
  // Below the head and its gap.
  column()->insertWidget(2, lines_);
}

QList<OptionTexts::Line> BuildDetailPage::shownLines() const { return OptionDetailLines::shown(lines_); }

void BuildDetailPage::showEvent(QShowEvent* event) {
  DialogFrame::showEvent(event);
  // exchange returns the old value: false at the first showing, true at later ones, so the
  // contract is requested once.
  if (std::exchange(ready_, true)) return;
  logic_.onReady(arguments_);
}

void BuildDetailPage::retranslate() {
  findChild<MyAlertHeadPage*>()->setTitle(translate(QStringLiteral("详情")));
  buildLines();
}
