/*
 * Connects the market buttons and the quote table to MarketLogic and shows the sub-market lists.
 * Taps go to the logic, which changes its state and answers with an update or with
 * dropDownRequested(). The page then redraws from the state or opens a list, and it reports the
 * choice or dismissal back.
 */
#include "pages/market/market_page.h"

#include <QHeaderView>

#include "common/color/td_color_config.h"
#include "pages/market/widget/market_drop_down.h"
#include "platform/get.h"
#include "widgets/choose_market_btn.h"
#include "widgets/market_table_view.h"
#include "widgets/quote_list_frame.h"

MarketPage::MarketPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::put<MarketLogic>()), table_(new MarketTableView(logic_, this)) {
  setObjectName(QStringLiteral("marketPage"));
  QuoteListFrame::lay(
      this, logic_.state().marketBtn, [this](int i) { logic_.onChooseMarketDroDown(i); },
      QStringLiteral("marketButton"), buttons_, table_, TdColorConfig().COLOR_292D32_EEF1F3);

  logic_.watch(this, {market_update::kChooseMarketBtn}, [this] { rebuildButtons(); });
  logic_.watch(this, {}, [this] { rebuildButtons(); });
  connect(&logic_, &MarketLogic::dropDownRequested, this, &MarketPage::showDropDown);
}

// The layer is built on the window, not on this page, and its callbacks capture the page, so it
// must not outlive it.
MarketPage::~MarketPage() { delete dropDown_.data(); }

void MarketPage::rebuildButtons() {
  const MarketState& s = logic_.state();
  // Buttons and descriptors are matched by position, so both lists must keep the same order.
  for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setButton(s.marketBtn[i]);
  table_->showLimitColumns(s.showsLimits);
  table_->horizontalHeader()->viewport()->update();
}

void MarketPage::showDropDown(int index) {
  delete dropDown_.data();
  const TdChooseMarketBtn* button = buttons_[index];
  QWidget* host = window();
  // The button's lower left corner in window coordinates, so the list opens directly beneath it.
  const QPoint at = button->mapTo(host, QPoint(0, button->height()));
  auto* list = new TdMarketDropDown(logic_.state().marketBtn[index].subItems, [this, index](int entry) {
    if (dropDown_) dropDown_->close();
    logic_.onChooseSubMarket(index, entry);
  });
  list->setObjectName(QStringLiteral("marketDropDown"));
  dropDown_ = new MarketDropDownLayer(host, list, at, [this, index] { logic_.onDropDownDismissed(index); });
  dropDownButton_ = index;
}

void MarketPage::closeDropDown() {
  if (!dropDown_) return;
  delete dropDown_.data();
  // Clears the open mark of the button whose list was showing.
  logic_.onDropDownDismissed(dropDownButton_);
}

void MarketPage::hideEvent(QHideEvent* event) {
  closeDropDown();
  QWidget::hideEvent(event);
}

void MarketPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show sets the focus here; on later page switches MarketLogic requests it.
  if (focused_) return;
  focused_ = true;
  table_->setFocus();
}
