// The positions tab's controller: shows the main shell's positions filtered
// by market and sorted by one of six columns, selects a row by click or
// arrow key (handing its stock to the order form), reloads on the trade
// socket's pushes, and closes the selected position or all of them.
//
// Closing fetches each position's own trading rules by its stock id (hand
// size, minimum, STAR-market flag, price steps); whatever the order form
// holds belongs to the stock shown there, which need not be the position's.
#pragma once

#include "pages/trade/trade_position/trade_position_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class MainLogic;
struct MinChangeModel;
// A close-all on its way: the positions, their orders, the replies.
struct CloseAll;

class TradePositionLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Takes the registered main shell controller.
  TradePositionLogic();

  TradePositionState& state() { return state_; }
  const TradePositionState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  void filterPositionList();
  void changePositionListType(int type);
  void sort();
  void sortCode();
  void sortPrice();
  void sortHoldYk();
  void sortTodayYk();
  void sortTotalValue();
  void sortBaseTotalValue();

  void refreshList(int ispush = 0, bool withLoading = true);
  void onPositionClick(const TradePositionState::Row& position);
  void keyBoardDown();
  void keyBoardUp();

  void closePosition();
  void closeAllPosition();

 signals:
  // The rows should scroll so that `y` px lie above the top.
  void scrollRequested(int y);

 private:
  void sortBy(int odd);
  void selectAndScroll(int index);
  void sendClose(const TradePositionState::Row& position, const MinChangeModel& rules);
  void fetchRulesFrom(int index, std::shared_ptr<CloseAll> batch);
  void sendCloseAll(std::shared_ptr<CloseAll> batch);
  void addStockOptional(const StockPositionInfo& position);

  MainLogic& mainLogic_;
  TradePositionState state_;
  Subscription streamPosition_;
  Subscription streamPositionRate_;
  Subscription streamPositionOver_;
  Subscription streamPageView_;
};
