#include "pages/trade/trade_position/position_close_order.h"

#include <cstdlib>

#include "common/tool/decimal_units.h"
#include "pages/trade/trade_new/manager/order_rules.h"

namespace position_close {

namespace {

constexpr qint64 kStarMarket = 5;
constexpr qint64 kHongKong = 1;
constexpr qint64 kChina = 3;
// 0.99 and 1.01 in decimal units.
constexpr qint64 kOnePercentBelow = decimal_units::kOne / 100 * 99;
constexpr qint64 kOnePercentAbove = decimal_units::kOne / 100 * 101;

bool isLong(const StockPositionInfo& position) { return position.openType == 1; }

}  // namespace

qint64 closingQuantity(const StockPositionInfo& position, const MinChangeModel& rules) {
  qint64 quantity = std::llabs(position.availableCount);
  if (quantity >= rules.minValue && rules.stockType != kStarMarket && rules.handsNum > 0)
    quantity -= quantity % rules.handsNum;
  return quantity;
}

namespace {

// `target` onto the step of the band it lies in, toward `rounding`. A move
// that crosses into a band of a coarser step (9.95 x 1.01 = 10.0495 goes up
// to 10.05, in the 0.02 band) moves on to that band's step, so the order is
// one the market takes. A table that does not read leaves the target as it is.
qint64 onStep(qint64 target, const QString& table, decimal_units::Rounding rounding) {
  const std::optional<qint64> step = OrderRules::stepAt(table, target);
  if (!step) return target;
  const qint64 landed = decimal_units::toStep(target, *step, rounding);
  const std::optional<qint64> landedStep = OrderRules::stepAt(table, landed);
  return landedStep && *landedStep != *step ? decimal_units::toStep(landed, *landedStep, rounding) : landed;
}

}  // namespace

double closingPrice(const StockPositionInfo& position, const MinChangeModel& rules) {
  using decimal_units::Rounding;
  const std::optional<qint64> current = decimal_units::fromDouble(position.currentPrice);
  if (!current) return position.currentPrice;
  // In exact decimals: 3.00 x 0.99 is 2.97 on the 0.01 step, where doubles
  // make it 2.9699999999999998 and the cut to the step 2.96. A long position
  // sells 1 % below the market; a short one buys back 1 % above it. The price
  // ends on the step of its own band, toward the side that still fills (down
  // for a sell, up for a buy): the server refuses an order off its step.
  const bool sells = isLong(position);
  const Rounding toward = sells ? Rounding::Down : Rounding::Up;
  const qint64 ratio = sells ? kOnePercentBelow : kOnePercentAbove;
  if (position.type == kHongKong) {
    const qint64 target = decimal_units::multiply(*current, ratio, 1, Rounding::HalfAway);
    return decimal_units::toDouble(
        decimal_units::toStep(onStep(target, rules.minUnitStr, toward), decimal_units::place(3), Rounding::HalfAway));
  }
  // Elsewhere the price is first rounded to the market's decimals, an exact
  // half away from zero (1.485 is 1.49), and moved only if that is off-step.
  const qint64 rounded =
      decimal_units::multiply(*current, ratio, decimal_units::place(position.type == kChina ? 2 : 3), Rounding::HalfAway);
  return decimal_units::toDouble(onStep(rounded, rules.minUnitStr, toward));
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
