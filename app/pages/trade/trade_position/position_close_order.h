// The order that closes a position: a limit order of order type 9 for the
// closable quantity, cut to whole hands, priced 1 % through the market so
// that it can fill.
//
// Quantity: the absolute closable quantity; at or above the minimum order
// quantity it is cut down to whole hands, except on the STAR market (stock
// type 5), which has no hand rule above the minimum. A hand of 0 or less
// cuts nothing.
// Price: a long position sells at 99 % of the current price, a short one
// buys back at 101 %. For a Hong Kong stock the price moves to the price
// step toward the market side that lets it fill (down for a sell, up for a
// buy) and is kept to 3 decimals; other stocks round to 2 decimals
// (Shanghai/Shenzhen) or 3 (the others).
#pragma once

#include "services/bean/min_change_model.h"
#include "services/bean/req_socket_order.h"
#include "services/bean/resp_stock_position_list.h"

namespace position_close {

constexpr int kOrderTypeClose = 9;
constexpr int kSell = 2;
constexpr int kBuy = 1;

qint64 closingQuantity(const StockPositionInfo& position, const MinChangeModel& rules);
double closingPrice(const StockPositionInfo& position, const MinChangeModel& rules);
// The order as sent; `userId` is both the account and the operator.
trade_socket::StockOrderInfo closingOrder(const StockPositionInfo& position, const MinChangeModel& rules,
                                          qint64 userId);

}  // namespace position_close
