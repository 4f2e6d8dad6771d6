/*
 * Builds a page of two bands and wires its tab strip to a controller that outlives single taps. A
 * tap calls changeListType on the controller; the selection it stores comes back to mark the
 * strip, and the page controller's pageChanged signal turns the stack. The strip and the stack
 * therefore follow the controller and not each other. The upper band's height is worked out again
 * on construction, resize and show.
 */
#include "pages/mine/mine_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/color/td_color_config.h"
#include "pages/mine/account/bankcard/my_bank_card/my_bank_card_page.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/finance_apply/finance_apply_page.h"
#include "pages/mine/mine_capital_flow/capital_flow_page.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"
#include "platform/get.h"
#include "widgets/button_switch_page.h"
#include "widgets/keep_alive_page.h"

namespace {

constexpr int kSeparator = 2;

// The overview's place: the overview with a 2-wide line along its right and
// bottom edges.
class OverviewFrame : public QWidget {
 public:
  OverviewFrame(QWidget* content, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountOverviewFrame"));
    auto* box = new QVBoxLayout(this);
    // The margins keep the content off the right and bottom edges, because a child widget paints
    // over whatever its parent draws beneath it.
    box->setContentsMargins(0, 0, kSeparator, kSeparator);
    box->addWidget(content);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor line = TdColorConfig().COLOR_111111_EEF1F3;
    painter.fillRect(QRect(width() - kSeparator, 0, kSeparator, height()), line);
    painter.fillRect(QRect(0, height() - kSeparator, width(), kSeparator), line);
  }
};

ButtonSwitchPage::Style tabStyle() {
  const TdColorConfig colors;
  ButtonSwitchPage::Style style;
  style.background = colors.COLOR_1E1F22_FFFFFF;
  style.textColor = colors.HASH_COLOR_C5CDD8_222222;
  style.selectedBackground = colors.COLOR_2A2E34_F1F6FB;
  style.selectedTextColor = colors.COLOR_FFFFFF_2222222;
  style.itemWidth = MinePage::kTabWidth;
  style.itemHeight = MinePage::kTabHeight;
  style.borderColor = colors.COLOR_111111_EEF1F3;
  style.borderWidth = 0;
  style.textSelectedSize = 15;
  style.separatorColor = colors.COLOR_111111_EEF1F3;
  return style;
}

}  // namespace

// Members initialise in the order they are declared, so ownsLogic_ asks before putIfAbsent
// registers the controller; asked afterwards, it would be false for every page. upper_ likewise
// has to exist before finance_ takes it as parent.
MinePage::MinePage(QWidget* parent)
    : QWidget(parent),
      ownsLogic_(!platform::Get::isRegistered<MineLogic>()),
      logic_(platform::Get::putIfAbsent<MineLogic>()),
      upper_(new QWidget(this)),
      account_(new MyAccountPage),
      finance_(new FinanceApplyPage(upper_)),
      tabs_(nullptr),
      pages_(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("minePage"));
  MineState& state = logic_.state();

  upper_->setObjectName(QStringLiteral("mineUpperBand"));
  finance_->setFixedWidth(kFinancePanelWidth);
  auto* band = new QHBoxLayout(upper_);
  band->setContentsMargins(0, 0, 0, 0);
  band->setSpacing(0);
  band->addWidget(new OverviewFrame(account_, upper_), 1);
  band->addWidget(finance_);

  tabs_ = new ButtonSwitchPage(
      {QStringLiteral("资金流水"), QStringLiteral("融资申请记录"), QStringLiteral("银行卡")},
      state.listSelectedType(),
      [logic = QPointer<MineLogic>(&logic_)](int index) {
        // The guarded pointer turns a tap into nothing once the controller is gone, which can
        // happen when another page registered it.
        if (logic) logic->changeListType(index);
      },
      tabStyle(), this);
  tabs_->setObjectName(QStringLiteral("mineTabStrip"));
  state.listSelectedType.listen(tabs_, [this] { tabs_->setSelected(logic_.state().listSelectedType()); });

  pages_->setObjectName(QStringLiteral("mineTabPages"));
  pageList_ = {new KeepAlivePage(new CapitalFlowPage), new KeepAlivePage(new FinanceRecordPage),
               new KeepAlivePage(new MyBankCardPage)};
  for (QWidget* page : pageList_) pages_->addWidget(page);
  // A page that joins a controller already in use opens on that controller's current tab instead
  // of the first.
  pages_->setCurrentIndex(state.pageController.page());
  connect(&state.pageController, &platform::PageController::pageChanged, pages_,
          [pages = pages_](int page) { pages->setCurrentIndex(page); });

  auto* divider = new QWidget(this);
  divider->setObjectName(QStringLiteral("mineTabDivider"));
  divider->setFixedHeight(kSeparator);
  // A plain child widget does not fill itself with its palette's window colour unless this is set.
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, TdColorConfig().COLOR_111111_EEF1F3);
  divider->setPalette(palette);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(upper_);
  column->addWidget(tabs_, 0, Qt::AlignLeft);
  column->addWidget(divider);
  column->addWidget(pages_, 1);
  fitUpperBand();
}

MinePage::~MinePage() {
  // Removal goes by address, so a page that merely joined the controller leaves it registered.
  if (ownsLogic_) platform::Get::removeIfSame(&logic_);
}

void MinePage::fitUpperBand() {
  // The share is taken of the whole window, not of this page: a window 901 high gives 540.6,
  // rounded to 541.
  const int windowHeight = window() ? window()->height() : height();
  upper_->setFixedHeight(int(std::lround(windowHeight * kUpperBandShare)));
}

void MinePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitUpperBand();
}

void MinePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The page may have been placed in its window after construction, so the height is taken again
  // from the window it now has.
  fitUpperBand();
}
