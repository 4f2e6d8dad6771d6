/*
 * Turns the figures of a buy form into an affordable quantity, a margin, a stepped quantity or a
 * verdict. The methods are static and keep nothing, so a result depends only on what is passed in.
 * The order check does not work out the affordable quantity itself but takes it from the caller,
 * empty while unknown. The checks both sides share run first, because the later lines read the
 * rules and the quantity without testing them.
 */
#include "pages/trade/trade_new/manager/buy_manager.h"

#include <cmath>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_units.h"

namespace {

using OrderRules::refuse;

QString number(qint64 value) { return QString::number(value); }

}  // namespace

std::optional<qint64> BuyManager::canBuyCount(const OrderFigures& figures, double available, double buyRate) {
  if (!figures.rules || figures.priceText.isEmpty()) return std::nullopt;
  const MinChangeModel& rules = *figures.rules;
  // In exact decimals: cash that covers a quantity to the cent buys all of
  // it (3.50 HKD at 0.07 and a margin of 0.5 is 100 shares, not 99.999...).
  using decimal_units::fromDouble;
  // A margin rate of 0 counts as 1, so the full price is charged to the cash.
  const std::optional<qint64> margin = fromDouble(rules.rate != 0 ? rules.rate : 1);
  const std::optional<qint64> price = fromDouble(OrderRules::priceOf(figures.priceText, figures.digitInt));
  const std::optional<qint64> rate = fromDouble(buyRate);
  const std::optional<qint64> cash = fromDouble(available);
  if (!margin || !price || !rate || !cash || *margin <= 0) return 0;
  // The price in HKD is rounded to the stock's decimals before the division: 1.23 at a rate of 7.8
  // is 9.594, counted as 9.59 with two decimals.
  const qint64 unit =
      decimal_units::multiply(*price, *rate, decimal_units::place(figures.digitInt), decimal_units::Rounding::HalfAway);
  // A price worth nothing in HKD buys nothing, rather than without end.
  if (unit <= 0) return 0;
  qint64 n = decimal_units::wholeTimes(*cash, *margin, unit);
  if (n < rules.minValue) n = 0;
  n = std::min(n, rules.maxValue);
  return OrderRules::cutToHands(n, rules.handsNum);
}

double BuyManager::marginAmount(const OrderFigures& figures, double buyRate, double marginRatio) {
  const double q = double(OrderRules::quantity(figures.numText).value_or(0));
  // Read at six decimals so that only the result is rounded to the stock's: 1,000 shares at 10, a
  // rate of 1 and a ratio of 50 (percent) occupy 5,000. A missing price or quantity counts as 0.
  const double price = figures.priceText.isEmpty() ? 0 : OrderRules::priceOf(figures.priceText, 6);
  return AppTool::doubleToDouble(q * price * buyRate * marginRatio / 100, figures.digitInt);
}

// A missing stock or quantity gives nothing and fills `refusal`, which must not be null; a bound
// gives a new text with a toast. With hands of 100 and a maximum of 3,000, a step up from 2,950
// gives 3,000 and the toast.
std::optional<StepResult> BuyManager::numberStep(const OrderFigures& figures, bool up, OrderVerdict* refusal) {
  const std::optional<qint64> q = OrderRules::stepQuantity(figures, refusal);
  if (!q) return std::nullopt;
  const MinChangeModel& rules = *figures.rules;
  const auto text = [](qint64 value) { return AppTool::formatMoney(value); };
  if (up) {
    if (*q + rules.handsNum > rules.maxValue)
      return StepResult{text(rules.maxValue), false, refuse("最高委托x股", {number(rules.maxValue)})};
    return StepResult{text(*q + rules.handsNum), false, {}};
  }
  if (*q - rules.handsNum < rules.minValue)
    return StepResult{text(rules.minValue), false, refuse("最低委托x股", {number(rules.minValue)})};
  return StepResult{text(*q - rules.handsNum), false, {}};
}

OrderVerdict BuyManager::buyOrderJudge(const OrderFigures& figures, std::optional<qint64> canBuyCount) {
  if (OrderVerdict basic = OrderRules::basicJudge(figures)) return basic;
  const MinChangeModel& rules = *figures.rules;
  const std::optional<qint64> q = OrderRules::quantity(figures.numText);
  const double price = OrderRules::orderPrice(figures);
  if (*q > rules.maxValue) return refuse("最高委托x股", {number(rules.maxValue)});
  // Prices carry at most three decimals, so the amount does too: rounded
  // there, an amount of exactly the limit is not taken for more.
  if (AppTool::doubleToDouble(double(*q) * price, 3) > double(rules.maxNum))
    return refuse("委托金额高于", {number(rules.maxNum)});
  if (*q < rules.minValue)
    return refuse(rules.stockType == 5 ? "科创板最低委托" : "最低委托x股", {number(rules.minValue)});
  // Stock type 5 has no whole-hand rule: with hands of 100, 250 passes for it and is refused for
  // the others.
  if (rules.stockType != 5 && rules.handsNum > 0 && *q % rules.handsNum != 0)
    return refuse("数量需为整数倍", {number(rules.handsNum)});
  if (!canBuyCount) return OrderRules::rateUnknown();
  if (*q > *canBuyCount) return refuse("最高委托x股", {number(*canBuyCount)});
  return OrderRules::priceJudge(figures);
}
