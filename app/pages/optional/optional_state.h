// The watchlist's state: its rows (all of them, per market, and those the
// page shows), the market buttons, the column titles of the page and of the
// compact panel, the sort rule, and the pointer and selection values that
// the page and every panel share.
//
// A row is a fresh StockInfo made from the start-up cache's record, never
// the cached record itself: one row object stands in the all-rows list, in
// at most one per-market list and in the shown list, so a quote merged into
// a shown row is seen by every list that holds it.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

#include "platform/focus_node.h"
#include "platform/rx.h"
#include "services/bean/btn_info.h"
#include "services/bean/stock_info.h"
#include "widgets/quote_table_source.h"

struct SplashState;

// Update identifier of the market buttons.
namespace optional_update {
inline const QString kChooseMarketBtn = QStringLiteral("choose_market_btn");
}

struct OptionalState : QuoteListPointer {
  // Market button values: the stock types of the rows, 0 for all.
  static constexpr int kAll = 0;
  static constexpr int kHk = 1;
  static constexpr int kUs = 2;
  static constexpr int kCn = 3;
  // The compact panel's rows: 50 high with 5 above and below.
  static constexpr int kPanelRowHeight = 60;
  static constexpr int kPanelTitleHeight = 32;

  explicit OptionalState(const SplashState& splash);

  const SplashState& splashState;

  // Every row, in reply order, then in the order of each sort.
  QList<std::shared_ptr<StockInfo>> stockAllListMaps;
  // The rows of each market, in reply order.
  QList<std::shared_ptr<StockInfo>> stockHSListMaps;
  QList<std::shared_ptr<StockInfo>> stockUSListMaps;
  QList<std::shared_ptr<StockInfo>> stockHKListMaps;
  // The rows the page shows: those of the chosen market, sorted.
  QList<std::shared_ptr<StockInfo>> stockList;
  // The shown rows by inner code (the first of each code): snapshots and
  // pushes are merged only through it.
  QHash<QString, std::shared_ptr<StockInfo>> stockListMaps;

  // The chosen market button's value.
  int marketType = kAll;
  // The four market buttons: 全部, 沪深, 港股, 美股.
  QList<BtnInfo> marketBtn;
  // The page's 19 column titles (those of the market list) and the panel's:
  // its three titles stand at the name, price and change-percent columns,
  // each with the key of the column it sorts.
  QList<BtnInfo> listTitle;
  QList<BtnInfo> panelTitle;

  platform::Rx<int> listCount{0};
  platform::Rx<int> allListCount{0};
  // Keyboard focus of the page's row list.
  platform::FocusNode focusNode;
  // The watchlist page is the main window's current page.
  bool isVisible = false;
  // optional_sort's rule, 0 to 30.
  platform::Rx<int> sortRule{0};

  // The rows of market button value `market` (none for an unknown value).
  QList<std::shared_ptr<StockInfo>>* rowsOf(int market);
  const QList<std::shared_ptr<StockInfo>>* rowsOf(int market) const {
    return const_cast<OptionalState*>(this)->rowsOf(market);
  }

  // Descriptors as built at the start, in the current language.
  static QList<BtnInfo> buildMarketBtn();
  static QList<BtnInfo> buildPanelTitle();
};
