/*
 * Keeps three lists that share the same row objects: all loaded orders, those the filter shows,
 * and those the user has chosen. A reply replaces the first list, and filterOrderList then drops
 * the selection and rebuilds the second. Because the rows are shared, a changed selection flag or
 * status shows up in whichever list holds the row. update() without ids announces a new set of
 * rows, while kOrderListItem announces changes within it. Cancelling goes from cancelOrders
 * through a confirmation to sendCancels, which marks the rows and waits for all replies.
 */
#include "pages/trade/trade_order_list/trade_order_list_logic.h"

#include <QDebug>
#include <algorithm>

#include "common/tool/app_tool.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "widgets/trade_list_view.h"
#include "pages/trade/trade_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/trade_info_api.h"
#include "utils/common/reply_worker.h"
#include "services/bean/req_socket_cancel_order.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/loading.h"
#include "utils/session/session.h"
#include "utils/socket/socket_manager.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/tip_dialog.h"
#include "widgets/trade_dialog.h"

namespace {

// Decides whether an order belongs under a filter. A filter value not listed here keeps nothing,
// so a new filter needs its own case or its list stays empty.
bool keptBy(int filter, const StockOrderInfo& order) {
  const QString& s = order.status;
  switch (filter) {
    case TradeOrderListState::kAll: return true;
    case TradeOrderListState::kPending: return order.isPending();
    case TradeOrderListState::kFilled: return s == QLatin1String("7");
    case TradeOrderListState::kCancelled: return s == QLatin1String("8") || s == QLatin1String("9");
    default: return false;
  }
}

using Row = TradeOrderListState::Row;

// Sorts `rows` stably by the order of `sortType`.
void sortRows(QList<Row>& rows, int sortType) {
  // Descending order swaps the arguments instead of negating the result. Negation would make equal
  // keys compare as less than each other, which std::stable_sort does not allow.
  const auto sortBy = [&rows](auto key, bool ascending) {
    std::stable_sort(rows.begin(), rows.end(), [&key, ascending](const Row& a, const Row& b) {
      return ascending ? key(*a) < key(*b) : key(*b) < key(*a);
    });
  };
  // Odd types sort upwards and even ones downwards: 5 puts the lowest price first, 6 the highest.
  const bool ascending = sortType % 2 == 1;
  switch (sortType) {
    case 1:
    // The explicit reference return type avoids copying a string on each comparison.
    case 2: return sortBy([](const StockOrderInfo& o) -> const QString& { return o.contractNo; }, ascending);
    case 3:
    case 4: return sortBy([](const StockOrderInfo& o) -> const QString& { return o.statusStr; }, ascending);
    case 5:
    case 6: return sortBy([](const StockOrderInfo& o) { return o.orderPrice; }, ascending);
    case 7:
    case 8: return sortBy([](const StockOrderInfo& o) { return o.orderAmount; }, ascending);
    // A type outside 1 to 8 means no column is chosen: the latest order date comes first.
    default: return sortBy([](const StockOrderInfo& o) -> const QString& { return o.orderDate; }, false);
  }
}

}  // namespace

// Set in the constructor because the page reads it while building its refresh button.
TradeOrderListLogic::TradeOrderListLogic() { state_.refreshBtn = trade_list::refreshButtonInfo(); }

void TradeOrderListLogic::onInit() {
  // A tab first built by an algorithmic order's jump shows that order's
  // child orders at once.
  if (auto* trade = platform::Get::tryFind<TradeLogic>()) state_.algorithmId = trade->state().algoId;
  getOrderList(state_.algorithmId);
  EventBus& bus = eventbus();
  streamOrder_ = bus.on<EventOrderRefresh>(this, [this](const EventOrderRefresh&) { getOrderList(); });
  streamPageView_ = bus.on<EventTradePageViewChange>(this, [this](const EventTradePageViewChange& event) {
    // Changes to other pages of the trade view are ignored.
    if (event.page != 1.0) return;
    state_.focusNode.requestFocus();
    qDebug().noquote() << QStringLiteral("algorithmId: %1").arg(event.algoId);
    // An id other than 0 loads that order's children, even if they are already shown. An id of 0
    // returns to the full list, but only if children were shown before: after 42, a first 0
    // reloads and a second 0 sends no request.
    if (event.algoId != 0) {
      state_.algorithmId = event.algoId;
      getOrderList(state_.algorithmId, true);
    } else if (state_.algorithmId != 0) {
      state_.algorithmId = 0;
      getOrderList(0, true);
    }
  });
}

void TradeOrderListLogic::onClose() {
  // The handlers capture `this`, so the subscriptions end with the controller's use.
  streamOrder_.cancel();
  streamPageView_.cancel();
}

void TradeOrderListLogic::getOrderList(int algorithmId, bool withLoading) {
  // Without a stock login nothing is requested and the rows already loaded stay as they are.
  if (!DBManager::getInstance().isStockLogin()) return;
  ReqStockOrderList req;
  req.cancel = 1;
  req.type = ReqStockOrderList::kToday;
  // The id is set only when it is not 0; otherwise the request is left without one and asks for
  // all orders.
  if (algorithmId != 0) req.algoId = algorithmId;
  // The reply may hold thousands of orders: their shared rows are made on
  // the reply worker, the UI thread only takes them in.
  TradeInfoApi::getTradeOrderList(
      this, req,
      api::shapedOffThread<RespStockOrderList>(
          [](RespStockOrderList&& reply) {
            // Runs on the worker thread, so it works on the reply alone and must not touch state_.
            // The orders are moved into their shared rows, not copied.
            QList<Row> rows;
            rows.reserve(reply.data.size());
            for (StockOrderInfo& order : reply.data) rows.append(std::make_shared<StockOrderInfo>(std::move(order)));
            return rows;
          },
          std::function<void(QList<Row>&)>([this](QList<Row>& rows) {
            // The rows replaced may be thousands: they are let go off the UI thread.
            ReplyWorker::instance().release(std::exchange(state_.orderList, std::move(rows)));
            // Comes after the exchange, since it picks from the new list. The old shown rows are
            // still in place at this point, so their selection can be cleared first. The empty
            // notice below looks at all orders, not at the filter's result.
            filterOrderList();
            if (state_.orderList.isEmpty()) TdDialogLayer::toast(translate(QStringLiteral("暂无数据")));
          }),
          [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); }),
      withLoading);
}

void TradeOrderListLogic::refreshList() {
  state_.focusNode.requestFocus();
  getOrderList(0, true);
}

void TradeOrderListLogic::changeOrderListType(int type) {
  state_.orderListType = type;
  filterOrderList();
}

// The order matters: onCancelAll clears the flags of the rows shown until now. After showFiltered,
// rows that the new filter hides would keep their tick and show it again when they return.
void TradeOrderListLogic::filterOrderList() {
  onCancelAll();
  showFiltered();
  update();
}

void TradeOrderListLogic::showFiltered() {
  // After a reload this list may hold the last references to the old rows, so it is released
  // through the worker too.
  ReplyWorker::instance().release(std::exchange(state_.showOrderList, {}));
  for (const Row& row : state_.orderList)
    if (keptBy(state_.orderListType(), *row)) state_.showOrderList.append(row);
}

// Drops the selection; no order is cancelled here.
void TradeOrderListLogic::onCancelAll() {
  state_.isChooseAll = false;
  state_.chooseMap.clear();
  for (const Row& row : state_.showOrderList) row->selected = false;
  update({kOrderListItem});
}

void TradeOrderListLogic::sortCode() { sortBy(TradeOrderListState::kSortCode); }
void TradeOrderListLogic::sortOrderStatus() { sortBy(TradeOrderListState::kSortStatus); }
void TradeOrderListLogic::sortOrderPrice() { sortBy(TradeOrderListState::kSortPrice); }
void TradeOrderListLogic::sortOrderAmount() { sortBy(TradeOrderListState::kSortAmount); }

void TradeOrderListLogic::sortBy(int odd) {
  // The next type follows from the current one and the column clicked, so the same column can
  // change direction on a further click.
  state_.sortType = trade_list::nextSortType(state_.sortType(), odd);
  sort();
}

void TradeOrderListLogic::sort() {
  // All rows are sorted, not just the shown ones, so the order survives a change of filter.
  sortRows(state_.orderList, state_.sortType());
  // The shown rows are the filter's pick of all rows in their order, so both
  // sorted stably by one key are still that pick: filtering again is cheaper
  // than a second sort and keeps the selection.
  showFiltered();
  update({kOrderListItem});
}

void TradeOrderListLogic::onOrderChoose(int row) {
  // An index outside the shown rows is ignored.
  if (row < 0 || row >= state_.showOrderList.size()) return;
  const Row& order = state_.showOrderList[row];
  // An order whose cancel has been sent can't be ticked or unticked by a click.
  if (order->status == QLatin1String(StockOrderInfo::kCancelling)) return;
  order->selected = !order->selected;
  if (order->selected)
    state_.chooseMap.append(order);
  else
    state_.chooseMap.removeIf([&](const Row& chosen) { return chosen->orderNo == order->orderNo; });
  // Comparing sizes is enough, because chosen rows come only from the shown ones and are not added
  // twice. With 3 rows shown, the third tick gives 3 == 3 and ticks the title as well; removing
  // one clears it.
  state_.isChooseAll = state_.chooseMap.size() == state_.showOrderList.size();
  update({kOrderListItem});
}

// Takes in all shown rows, whatever their status; cancelOrders later leaves out those that can't
// be cancelled.
void TradeOrderListLogic::onChooseAll() {
  state_.isChooseAll = !state_.isChooseAll();
  state_.chooseMap.clear();
  for (const Row& row : state_.showOrderList) {
    row->selected = state_.isChooseAll();
    if (row->selected) state_.chooseMap.append(row);
  }
  update({kOrderListItem});
}

void TradeOrderListLogic::cancelOrders() {
  AppTool::runUnlessFrozen(this, [this] {
    if (state_.chooseMap.isEmpty()) {
      TdDialogLayer::toast(translate(QStringLiteral("请先选择一个订单")));
      return;
    }
    // The numbers are collected before the dialog opens, so a reload while it is up does not
    // change which orders the user confirms.
    QList<qint64> orderNos;
    for (const Row& row : state_.chooseMap)
      if (isCancelable(*row)) orderNos.append(row->orderNo);
    if (orderNos.isEmpty()) {
      TdDialogLayer::toast(translate(QStringLiteral("暂无可撤订单")));
      return;
    }
    // The callback needs the dialog that open() has yet to return, so it captures a shared holder
    // that is filled afterwards. The QPointer inside becomes null if the dialog is destroyed
    // first.
    auto dialog = std::make_shared<QPointer<TradeDialog>>();
    *dialog = TradeDialog::open(translate(QStringLiteral("撤单")),
                                translate(QStringLiteral("您确认将所选委托合约撤销吗?")), [this, dialog, orderNos] {
                                  if (*dialog) (*dialog)->closeDialog();
                                  sendCancels(orderNos);
                                });
  });
}

// Expects at least one number, which cancelOrders ensures: the loading indicator is dismissed only
// by the last reply.
void TradeOrderListLogic::sendCancels(const QList<qint64>& orderNos) {
  // One report for the batch: every cancel's reply is counted, and the
  // refusals are gathered, each naming the order it answers.
  struct Batch {
    int total = 0;
    int answered = 0;
    QString errors;
  };
  // Shared by the reply handlers, which outlive this function. The total is set before the first
  // message goes out, so an early reply can't be taken for the last.
  auto batch = std::make_shared<Batch>();
  batch->total = int(orderNos.size());
  Loading::show();
  const qint64 userId = Session::credentials().uid();
  for (qint64 orderNo : orderNos) {
    QString name;
    // Marks the row at once, before the server answers. If a reload has emptied the selection
    // meanwhile, no row matches: the cancel is still sent, but an error line would carry no name.
    for (const Row& row : state_.chooseMap) {
      if (row->orderNo != orderNo) continue;
      row->statusStr = translate(QStringLiteral("撤单中"));
      row->status = QString::fromLatin1(StockOrderInfo::kCancelling);
      name = row->contractName;
    }
    update({kOrderListItem});
    SocketManager::getInstance().sendMessage(
        StockCancelOrderSendData({.userId = userId, .orderNo = orderNo}), this, [batch, name](const OrderReply& reply) {
          ++batch->answered;
          if (reply.errorCode != 0) batch->errors += name + QLatin1Char(':') + reply.errorMsg + QLatin1Char('\n');
          // With 3 orders and one refusal, the first two replies stop here; the third removes the
          // loading indicator and opens one dialog with the single refusal.
          if (batch->answered != batch->total) return;
          Loading::dismiss();
          if (!batch->errors.isEmpty())
            TipDialog::open(translate(QStringLiteral("提示")), batch->errors);
          else
            TdDialogLayer::toast(translate(QStringLiteral("撤单请求成功")));
        });
  }
}
