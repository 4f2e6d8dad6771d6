// The option order list's controller, registered by the first
// OptionOrderListPage and kept while the main window lives: it loads a page
// of orders with the filters, opens an order's detail and revokes a trading
// order the server lets change. The order dialogs reload the same page
// after every accepted order or change.
#pragma once

#include "pages/trade/option/option_order_list/option_order_list_state.h"
#include "platform/controller.h"
#include "platform/date_range_picker.h"
#include "utils/eventbus/event_bus.h"

class OptionOrderListLogic : public platform::Controller {
  Q_OBJECT
 public:
  OptionOrderListState& state() { return state_; }

  void onInit() override;

  // The current page with the filters as they stand.
  void getList(bool isLoading = true);
  // "查询": page 1.
  void lookUp();
  // "重置": filters cleared, dates today, page 1.
  void resetCondition();
  // Pick-list and picker choices: kept, loaded at the next query.
  void selectOrderType(int index);
  void selectStatus(int index);
  void updateTime(const platform::DateRange& range);
  // A pager choice.
  void choosePage(int page);
  void orderDetail(const UnderlyingListItem& row);
  void revokeOrder(qint64 id);

 private:
  void setToday();
  void revoke(qint64 id);

  OptionOrderListState state_;
  Subscription orderSubscription_;
};
