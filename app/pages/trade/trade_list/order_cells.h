// The cells of an order row, shared by the orders tab and the order history:
// both show the same fields the same way.
#pragma once

#include "widgets/trade_list_view.h"
#include "services/bean/resp_stock_order_list.h"

namespace order_cells {

enum class Field {
  kNone,
  kOrderNo,
  kName,
  kCode,
  kCurrency,
  kSide,
  kState,
  kPrice,
  kAmount,
  kUnfilled,
  kFilled,
  kType,
  kAvgPrice,
  kOrderTime,
  kLastFillTime
};

// The price in red with the stock's decimals, quantities grouped by
// thousands, the average fill price with one decimal more ("--" before any
// fill), the rest as the server wrote it.
TradeListCell cell(const StockOrderInfo& order, Field field);

}  // namespace order_cells
