// The history tab's controller: switches the sub-tab, keeps the filter row's
// text and date range (refusing a range over 30 days), and runs the shown
// sub-tab's query or export with the filter row's values.
#pragma once

#include "pages/trade/trade_history/trade_history_state.h"
#include "platform/controller.h"
#include "platform/date_range_picker.h"
#include "utils/eventbus/event_bus.h"

class HistoryTabLogic;

class TradeHistoryLogic : public platform::Controller {
  Q_OBJECT
 public:
  TradeHistoryLogic();

  TradeHistoryState& state() { return state_; }
  const TradeHistoryState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  void changeHistoryListType(int index);
  void updateTime(const platform::DateRange& range);
  // Opens the date-range picker on the filter row's range.
  void showDateRangePicker();
  void query();
  void exportRecords();

 private:
  // The controller of a sub-tab, once its page was first shown.
  static HistoryTabLogic* subTab(int index);

  TradeHistoryState state_;
  Subscription streamPageView_;
};
