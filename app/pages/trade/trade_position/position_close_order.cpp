#include "pages/trade/trade_position/position_close_order.h"

#include <cmath>
#include <cstdlib>

#include "common/tool/decimal_format.h"

namespace position_close {

namespace {

constexpr qint64 kStarMarket = 5;
constexpr qint64 kHongKong = 1;
constexpr qint64 kChina = 3;
// What a quotient of two prices may be off from a whole number by their
// binary forms alone: an exact multiple of the step stays on it.
constexpr double kStepSlack = 1e-9;

bool isLong(const StockPositionInfo& position) { return position.openType == 1; }

}  // namespace

qint64 closingQuantity(const StockPositionInfo& position, const MinChangeModel& rules) {
  qint64 quantity = std::llabs(position.availableCount);
  if (quantity >= rules.minValue && rules.stockType != kStarMarket && rules.handsNum > 0)
    quantity -= quantity % rules.handsNum;
  return quantity;
}

double closingPrice(const StockPositionInfo& position, const MinChangeModel& rules) {
  const double current = position.currentPrice;
  if (isLong(position)) {
    const double target = current * 0.99;
    if (position.type == kHongKong) {
      const double step = MinChangeModel::getMinChangeResult(rules.minUnitStr, current).value_or(0.01);
      return decimal::roundTo(std::trunc(target / step) * step, 3);
    }
    return decimal::roundTo(target, position.type == kChina ? 2 : 3);
  }
  // A short position buys back above the market, on the step at or above
  // the target, so the buy can fill as the long side's sell can.
  const double target = current * 1.01;
  if (position.type == kHongKong) {
    const double step = MinChangeModel::getMinChangeResult(rules.minUnitStr, current).value_or(0.01);
    return decimal::roundTo(std::ceil(target / step - kStepSlack) * step, 3);
  }
  return decimal::roundTo(target, position.type == kChina ? 2 : 3);
}

trade_socket::StockOrderInfo closingOrder(const StockPositionInfo& position, const MinChangeModel& rules,
                                          qint64 userId) {
  trade_socket::StockOrderInfo order;
  order.stockId = position.stockId;
  order.qty = int(closingQuantity(position, rules));
  order.price = closingPrice(position, rules);
  order.userId = userId;
  order.direction = isLong(position) ? kSell : kBuy;
  order.operatorNo = userId;
  order.orderType = kOrderTypeClose;
  return order;
}

}  // namespace position_close
