/*
 * Builds the watchlist screen from shared parts and keeps it in step with its controller. The
 * controller is registered first, since the table and the empty state are made from it. The two
 * watches then call rebuildButtons() and refresh(), which update existing widgets and create none;
 * a tap on a market button goes the other way, to onChooseMarket().
 */
#include "pages/optional/optional_page.h"

#include <QHeaderView>

#include "common/color/td_color_config.h"
#include "platform/get.h"
#include "widgets/choose_market_btn.h"
#include "widgets/market_table_view.h"
#include "widgets/optional_empty_state.h"
#include "widgets/quote_list_frame.h"

OptionalPage::OptionalPage(QWidget* parent)
    : QWidget(parent),
      logic_(platform::Get::put<OptionalLogic>()),
      table_(new MarketTableView(logic_, this)),
      empty_(new OptionalEmptyState(table_, logic_.state().listCount)) {
  setObjectName(QStringLiteral("optionalPage"));
  table_->setObjectName(QStringLiteral("optionalTable"));
  QuoteListFrame::lay(
      this, logic_.state().marketBtn, [this](int i) { logic_.onChooseMarket(i); },
      QStringLiteral("optionalMarketButton"), buttons_, table_, TdColorConfig().COLOR_111111_EEF1F3);

  logic_.watch(this, {optional_update::kChooseMarketBtn}, [this] { rebuildButtons(); });
  logic_.watch(this, {}, [this] { refresh(); });
}

void OptionalPage::rebuildButtons() {
  const OptionalState& s = logic_.state();
  for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setButton(s.marketBtn[i]);
}

void OptionalPage::refresh() {
  empty_->retranslate();
  table_->horizontalHeader()->viewport()->update();
}

void OptionalPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The page gets this event on each return to it; only the first showing takes the keyboard
  // focus.
  if (focused_) return;
  focused_ = true;
  table_->setFocus();
}
