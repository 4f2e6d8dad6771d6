/*
 * Builds the reminder panel and ties its buttons to a FinanceRemindDialogLogic that it registers
 * with the service locator under itself as the dialog. The title bar's close button and the "知道了"
 * button close the panel directly. The "不再提醒" button only hands the contract id to the controller,
 * which closes the panel once the server agrees. The destructor takes the registration back.
 */
#include "pages/main/widget/finance_remind_dialog_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "pages/main/widget/finance_remind_dialog_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kMessageSize = 14;
constexpr int kMessageSide = 20;
constexpr int kMessageTop = 16;
constexpr int kMessageBottom = 12;
constexpr int kButtonWidth = 120;
constexpr int kButtonGap = 16;
constexpr int kBottomGap = 20;
}  // namespace

FinanceRemindDialogPage::FinanceRemindDialogPage(const QString& expireDate, qint64 applyId, QWidget* parent)
    : DialogFrame(QStringLiteral("financeRemindDialog"), parent),
      expireDate_(expireDate),
      applyId_(applyId),
      logic_(&platform::Get::put<FinanceRemindDialogLogic>(this)) {
  setFixedWidth(kWidth);
  setMinimumHeight(kHeight);

  titleBar_ = new BaseDialogTitleBar(translate(QStringLiteral("提示")), [this] { closeDialog(); }, this);
  message_ = DialogParts::message(messageText(expireDate_), kMessageSize, TdFixedColors::textOnDark(),
                                  Qt::AlignLeft | Qt::AlignVCenter, this);

  const DialogParts::ButtonShape shape = DialogParts::confirmationShape(kButtonWidth);
  // Does not close the panel here, since the server may still refuse. logic_ is a QPointer, so a
  // press after the controller has been deleted does nothing.
  noRemind_ = button("financeNoRemind", "不再提醒", DialogParts::quietButton(shape, [this] {
                       if (logic_) logic_->financeExpireRemind(applyId_);
                     }));
  gotIt_ = button("financeGotIt", "知道了", DialogParts::accentButton(shape, [this] { closeDialog(); }));

  column()->addWidget(titleBar_);
  // The stretch of 1 gives spare height to the message, so the buttons stay at the bottom when the
  // panel is held at its minimum height.
  column()->addLayout(
      DialogParts::messageBox(message_, QMargins(kMessageSide, kMessageTop, kMessageSide, kMessageBottom)), 1);
  column()->addLayout(DialogParts::centredRow(noRemind_, gotIt_, kButtonGap));
  column()->addSpacing(kBottomGap);
}

FinanceRemindDialogPage::~FinanceRemindDialogPage() {
  // The controller lives as long as its reminder (unless a newer reminder
  // has replaced it already).
  if (logic_ && platform::Get::tryFind<FinanceRemindDialogLogic>() == logic_.data())
    platform::Get::remove<FinanceRemindDialogLogic>();
}

FinanceRemindDialogPage* FinanceRemindDialogPage::open(const QString& expireDate, qint64 applyId) {
  auto* dialog = new FinanceRemindDialogPage(expireDate, applyId);
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false) ? dialog : nullptr;
}

// The date stands between two separately translated halves and is inserted as it came, without
// reformatting. A language sets its word order by how it splits the text over the two keys.
QString FinanceRemindDialogPage::messageText(const QString& expireDate) {
  return translate(QStringLiteral("融资合同到期1")) + expireDate + translate(QStringLiteral("融资合同到期2"));
}

QString FinanceRemindDialogPage::message() const { return message_->text(); }
QAbstractButton* FinanceRemindDialogPage::closeButton() const { return titleBar_->closeButton(); }
QAbstractButton* FinanceRemindDialogPage::noRemindButton() const { return noRemind_; }
QAbstractButton* FinanceRemindDialogPage::gotItButton() const { return gotIt_; }

// The width is fixed, so a long text can only add height: content 210 px high gives 350 x 210,
// content 150 px high still gives 350 x 186.
QSize FinanceRemindDialogPage::sizeHint() const {
  const QSize content = DialogFrame::sizeHint();
  return {kWidth, qMax(kHeight, content.height())};
}

// Builds the message again from the stored date, which is why expireDate_ is kept after
// construction.
void FinanceRemindDialogPage::retranslate() {
  titleBar_->setTitle(translate(QStringLiteral("提示")));
  message_->setText(messageText(expireDate_));
}
