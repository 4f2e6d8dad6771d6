// The market quote list's state: the market shown and its rows, the column
// descriptors, the market buttons with their sub-market lists, the window of
// rows that has quotes, and the pointer and selection values of the list.
//
// The rows are the start-up caches' own maps (SplashState): the list holds no
// copy, and a quote merged into a row reaches every holder of the record.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "pages/splash/stock_search_index.h"
#include "platform/focus_node.h"
#include "platform/rx.h"
#include "services/bean/btn_info.h"
#include "services/bean/stock_info.h"
#include "widgets/quote_table_source.h"

struct SplashState;

// Update identifier of the market buttons, the title row and the column set.
namespace market_update {
inline const QString kChooseMarketBtn = QStringLiteral("choose_market_btn");
}

// The columns and the row sizes: QuoteTable's.
struct MarketState : QuoteListPointer, QuoteTable {
  // Market values of the buttons and their sub-market lists.
  static constexpr int kCn = 107;
  static constexpr int kShanghai = 101;
  static constexpr int kShenzhen = 102;
  static constexpr int kHk = 103;
  static constexpr int kUs = 108;
  static constexpr int kAmex = 104;
  static constexpr int kNyse = 105;
  static constexpr int kNasdaq = 106;

  // The quoted window: rows above and from the first visible row on.
  static constexpr int kWindowAbove = 20;
  static constexpr int kWindowBelow = 40;
  // The window follows the list once the first visible row moved further.
  static constexpr int kWindowMoveRows = 20;
  // The list must be still this long before the window follows it.
  static constexpr int kScrollPauseMs = 1000;

  explicit MarketState(const SplashState& splash);

  // The start-up caches (the splash controller's state).
  const SplashState& splashState;

  // The rows of the market shown, in the start-up map's order.
  const StockMap* stockListMaps = nullptr;
  const std::shared_ptr<StockInfo>& row(int index) const { return (stockListMaps->begin() + index)->second; }
  platform::Rx<int> listCount{0};

  // The market shown (its value), its business type for the quote query,
  // and whether it shows the two limit-price columns.
  int market = kCn;
  int businType = 2;
  bool showsLimits = true;

  // The first visible row when the quoted window was last placed.
  int firstIndex = 0;
  // Page 0 is the page shown.
  bool isVisible = true;

  // Keyboard focus of the row list.
  platform::FocusNode focusNode;

  // The 19 column descriptors: translated title, width, alignment.
  QList<BtnInfo> listTitle;
  // The three market buttons; the sub-market list of a button is its
  // subItems (empty for a button without drop-down).
  QList<BtnInfo> marketBtn;

  // The market table: rows, business type and limit columns of a value.
  static const StockMap* rowsOf(const SplashState& splash, int market);
  static int businTypeOf(int market);
  static bool showsLimitsOf(int market);

  // Descriptors as built at the start, in the current language.
  static QList<BtnInfo> buildListTitle();
  static QList<BtnInfo> buildMarketBtn();
};
