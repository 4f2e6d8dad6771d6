// The orders tab's controller: loads the day's orders (all of them, or the
// child orders of one algorithmic order), filters them by state, sorts them
// by four columns, keeps the chosen rows and cancels them on the trade
// socket after a confirmation, reporting the whole batch once.
#pragma once

#include "pages/trade/trade_order_list/trade_order_list_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class TradeOrderListLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Repaints the rows only.
  static inline const QString kOrderListItem = QStringLiteral("order_list_item");

  TradeOrderListLogic();

  TradeOrderListState& state() { return state_; }
  const TradeOrderListState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  void getOrderList(int algorithmId = 0, bool withLoading = false);
  void refreshList();

  void changeOrderListType(int type);
  void filterOrderList();
  void onCancelAll();

  void sortCode();
  void sortOrderStatus();
  void sortOrderPrice();
  void sortOrderAmount();
  void sort();

  // `row` indexes the shown rows.
  void onOrderChoose(int row);
  void onChooseAll();

  void cancelOrders();
  static bool isCancelable(const StockOrderInfo& order) { return order.isPending(); }

 private:
  void sortBy(int odd);
  // The filter's pick of all rows, in their order.
  void showFiltered();
  void sendCancels(const QList<qint64>& orderNos);

  TradeOrderListState state_;
  Subscription streamOrder_;
  Subscription streamPageView_;
};
