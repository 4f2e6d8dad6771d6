// The orders tab's state: the filter, the rows of the last reply and those
// the filter shows (the very same records), the selection in selection
// order, the sort and the algorithmic order whose child orders are shown.
#pragma once

#include <QList>
#include <memory>

#include "platform/focus_node.h"
#include "platform/rx.h"
#include "services/bean/btn_info.h"
#include "services/bean/resp_stock_order_list.h"

struct TradeOrderListState {
  // Filters.
  static constexpr int kAll = 0;
  static constexpr int kPending = 1;
  static constexpr int kFilled = 2;
  static constexpr int kCancelled = 3;
  // Sort states: 0 by order time, newest first; then pairs ascending and
  // descending by code (1, 2), state text (3, 4), price (5, 6), quantity (7, 8).
  static constexpr int kSortCode = 1;
  static constexpr int kSortStatus = 3;
  static constexpr int kSortPrice = 5;
  static constexpr int kSortAmount = 7;

  using Row = std::shared_ptr<StockOrderInfo>;

  BtnInfo refreshBtn;
  platform::Rx<int> orderListType{kAll};
  QList<Row> orderList;
  QList<Row> showOrderList;
  platform::Rx<bool> isChooseAll{false};
  // The chosen rows in the order they were chosen.
  QList<Row> chooseMap;
  platform::Rx<int> sortType{0};
  platform::FocusNode focusNode;
  // 0: all orders; else only the child orders of this algorithmic order.
  int algorithmId = 0;
};
