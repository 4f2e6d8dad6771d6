// Controller of the market quote list. A market can list tens of thousands
// of stocks, so only a window of rows near the visible ones is quoted and
// subscribed; everything else shows its last known values.
//
// The window for first visible row f is f - 20 .. f + 40 (clamped). It moves
// only after the list has been still for a second and f has moved more than
// 20 rows, so scrolling does not churn subscriptions. Pushes are merged only
// into window rows and only while the page is shown; a snapshot reply is
// merged only if it answers the latest request, so a late reply never
// overwrites newer rows.
//
// Views hear of changes through the table source's signals (one row, the
// whole row set, the window) and through the update identifier
// market_update::kChooseMarketBtn (buttons and column titles).
#pragma once

#include <QList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pages/market/market_state.h"
#include "widgets/quote_list_streams.h"
#include "widgets/quote_table_source.h"

class StockInfo;
struct EventPageViewChange;
struct RespStockTick;
namespace HqMsg {
class YsHqInfo;
}

class MarketLogic : public QuoteTableSource {
  Q_OBJECT
 public:
  // On the start-up caches of the splash controller, or on `splash`.
  MarketLogic();
  explicit MarketLogic(const SplashState& splash);
  ~MarketLogic() override;

  MarketState& state() { return state_; }
  const MarketState& state() const { return state_; }

  // Snapshot and subscription of the window at row 0; listens to quotes,
  // page switches, the language and socket reconnections.
  void onInit() override;
  // Stops listening and cancels this list's pending window refresh.
  void onClose() override;

  // The window of first visible row `first`: [from, to).
  std::pair<int, int> windowAt(int first) const;
  // The rows with quotes: the window last asked for.
  std::pair<int, int> window() const override { return {windowFrom_, windowTo_}; }

  int rowCount() const override { return state_.listCount(); }
  const std::shared_ptr<StockInfo>& rowAt(int row) const override { return state_.row(row); }
  const QList<BtnInfo>& columnTitles() const override { return state_.listTitle; }
  const LinkedMap<QString, StockMarketInfo>& markets() const override;
  QuoteListPointer& pointer() override { return state_; }
  platform::FocusNode* focusNode() override { return &state_.focusNode; }

  // Asks for the snapshot of the window at `first` and merges the reply
  // (clearing the rows' selection when asked); a failure shows its message.
  void getStockMarketInit(int first, bool clearSelected = false);
  // Replaces the page's subscription by the codes of the window at `first`.
  void subscribe(int first);
  // Merges one pushed quote into its row of the window.
  void handleMarket(const HqMsg::YsHqInfo& quote);

  // The view reports each move of the list with its first visible row.
  void onListScrolled(int firstVisibleRow) override;

  // A tap on market button `index`: opens its sub-market list, or chooses it.
  void onChooseMarketDroDown(int index);
  // Entry `entry` of button `index`'s sub-market list was chosen (the view
  // has closed the list).
  void onChooseSubMarket(int index, int entry);
  // The sub-market list of button `index` closed without a choice.
  void onDropDownDismissed(int index);
  // Makes button `index` the selected one and shows its market.
  void onChooseMarket(int index);
  // Shows the rows of market `value` from the top.
  void changeMarket(int value);

  // Selects `row`.
  void onStockClick(int row) override;
  // Opens `row` (or `stock`) on the stock page: EventChooseStock, then
  // EventJumpPageView to page 2.
  void onStockDoubleClick(int row) override;
  void onStockDoubleClick(const std::shared_ptr<StockInfo>& stock);

  void onPageViewChange(const EventPageViewChange& event);
  // Titles of buttons, sub-markets and columns in the new language; the
  // market shown, its button and entry stay.
  void changeLanguage();

 signals:
  // (Rows, quotes and the window: QuoteTableSource's signals.)
  // The view opens the sub-market list of button `index`.
  void dropDownRequested(int index);

 private:
  void placeWindow(int first);
  void mergeSnapshot(const RespStockTick& reply, bool clearSelected);
  void refreshWindow(int firstVisibleRow);

  MarketState state_;
  QuoteListStreams streams_;
  // The window with quotes and the inner codes of its rows, in row order.
  int windowFrom_ = 0;
  int windowTo_ = 0;
  std::vector<std::string> windowCodes_;
  // Counts snapshot requests: a reply is merged only when it is the latest.
  quint64 snapshotGeneration_ = 0;
};
