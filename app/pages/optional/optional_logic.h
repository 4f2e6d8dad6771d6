// The watchlist's controller: loads the user's watchlist, builds one live
// quote row per stock from the start-up cache, splits the rows by market,
// sorts them by the chosen column, asks for a first quote snapshot of the
// shown rows, makes every watchlist stock the market-data socket's page
// subscription and merges pushed quotes into the shown rows.
//
// Other screens find it through the service locator: they ask whether a
// stock is on the watchlist (isOptional), add or remove one (addOptional,
// deleteOptional, which reload the list once the server agreed), have it
// reload (getOptionalList) or subscribe again (subscribe), and mark or open
// a row (onStockClick, onStockDoubleClick).
//
// As a QuoteTableSource it is the watchlist page's table: the shown rows of
// the chosen market. The compact panel's table (all rows) hears of its rows
// through panelRowsReset and panelRowChanged.
//
// A reply is taken only when it answers the latest request of its kind: a
// late reply of an earlier load or snapshot never overwrites newer rows.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pages/optional/optional_state.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/quote_list_streams.h"

class StockInfo;
struct EventPageViewChange;
struct RespOptionalList;
struct RespStockTick;
namespace HqMsg {
class YsHqInfo;
}

class OptionalLogic : public QuoteTableSource {
  Q_OBJECT
 public:
  // On the start-up caches of the splash controller, or on `splash`.
  OptionalLogic();
  explicit OptionalLogic(const SplashState& splash);
  ~OptionalLogic() override;

  OptionalState& state() { return state_; }
  const OptionalState& state() const { return state_; }

  // Listens to quotes, page switches, the language and socket connections.
  void onInit() override;
  void onClose() override;

  // Reloads the watchlist; returns at once and tells nobody.
  void getOptionalList();
  // Rebuilds the rows from a watchlist reply (its groups of stocks), then
  // shows the chosen market, asks for the snapshot and subscribes.
  void onOptionalList(const RespOptionalList& reply);
  // Shows the rows of market button value `marketType`, sorted.
  void changeMarket(int marketType);
  // Market button `index` was tapped.
  void onChooseMarket(int index);
  // The title of key `titleKey` ("代码", "最新价", ...) was tapped: the next
  // sort rule of that column.
  void sort(const QString& titleKey);
  // Asks for the quote snapshot of the shown rows; a failure shows its message.
  void getOptionalMarketInit();
  // Makes every watchlist stock the page subscription of the market-data socket.
  void subscribe();
  // Merges one pushed quote into its shown row.
  void handleMarket(const HqMsg::YsHqInfo& quote);

  // Whether a row has exactly this inner code (false before the first load).
  bool isOptional(const QString& innerCode) const;
  // Adds `stock` to (or removes it from) the watchlist on the server; once
  // the server agreed, the list reloads and `done` runs. A refusal does
  // nothing.
  void addOptional(const StockInfo& stock, std::function<void()> done = {});
  void deleteOptional(const StockInfo& stock, std::function<void()> done = {});

  // Marks `stock` as the selected row.
  void onStockClick(const std::shared_ptr<StockInfo>& stock);
  // Opens `stock` on the stock page: EventChooseStock, then EventJumpPageView
  // to page 2.
  void onStockDoubleClick(const std::shared_ptr<StockInfo>& stock);

  void onPageViewChange(const EventPageViewChange& event);
  // Buttons and titles in the new language; rows, market and rule stay.
  void changeLanguage();
  // Tags the rows held in the main window's positions, and only those.
  void markPositions();

  // The page's table: the shown rows.
  int rowCount() const override { return int(state_.stockList.size()); }
  const std::shared_ptr<StockInfo>& rowAt(int row) const override { return state_.stockList[row]; }
  const QList<BtnInfo>& columnTitles() const override { return state_.listTitle; }
  const LinkedMap<QString, StockMarketInfo>& markets() const override;
  std::pair<int, int> window() const override { return {0, rowCount()}; }
  bool dashesMissingLimits() const override { return true; }
  QuoteListPointer& pointer() override { return state_; }
  platform::FocusNode* focusNode() override { return &state_.focusNode; }
  void onStockClick(int row) override;
  void onStockDoubleClick(int row) override;
  void onColumnTitleTapped(int column) override { sort(state_.listTitle[column].value.toString()); }

 signals:
  // The panel's rows (all rows) were rebuilt or re-ordered.
  void panelRowsReset();
  // The quote or the selection of the panel's row `row` changed.
  void panelRowChanged(int row);

 private:
  void mergeSnapshot(const RespStockTick& reply);
  void rowsTouched();
  void rowTouched(const StockInfo* row);

  OptionalState state_;
  // The shown rows' codes as pushes carry them (stockListMaps's entries): a
  // push is matched without making a text of its code.
  std::vector<std::pair<std::string, StockInfo*>> pushKeys_;
  QuoteListStreams streams_;
  Subscription streamPositions_;
  // Count the requests: a reply is taken only when it is the latest.
  quint64 loadGeneration_ = 0;
  quint64 snapshotGeneration_ = 0;
};
