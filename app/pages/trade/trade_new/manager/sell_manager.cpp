/*
 * Works out how much of a holding can be sold and judges or steps a sell quantity against it. The
 * sellable count is computed first and then handed to the default, the stepper and the order
 * check, since nothing is stored here. A holding below the minimum order is the special case
 * throughout: it replaces the minimum and can only be sold whole. The price step is checked last,
 * after the quantity rules.
 */
#include "pages/trade/trade_new/manager/sell_manager.h"

#include "common/tool/app_tool.h"

namespace {

using OrderRules::refuse;

QString number(qint64 value) { return QString::number(value); }

}  // namespace

qint64 SellManager::sellable(std::optional<qint64> positionAvailable, qint64 lendingCount, bool lendingAllowed) {
  // A missing or negative position counts as 0, so it cannot reduce the lent shares added to it.
  const qint64 held = std::max<qint64>(positionAvailable.value_or(0), 0);
  return lendingAllowed ? held + lendingCount : held;
}

qint64 SellManager::defaultQuantity(qint64 sellable, const MinChangeModel& rules) {
  // A holding under the minimum is offered whole, the one quantity the order check accepts for it.
  if (sellable < rules.minValue) return sellable;
  if (sellable > rules.maxValue) return rules.maxValue;
  return rules.minValue;
}

std::optional<StepResult> SellManager::numberStep(const OrderFigures& figures, qint64 sellable, bool up,
                                                  OrderVerdict* refusal) {
  const std::optional<qint64> q = OrderRules::stepQuantity(figures, refusal);
  if (!q) return std::nullopt;
  const MinChangeModel& rules = *figures.rules;
  const auto text = [](qint64 value) { return AppTool::formatMoney(value); };
  if (up) {
    // With 500 sellable and hands of 100, a step up from 450 would reach 550 and stops at 500 with
    // the toast.
    if (*q + rules.handsNum > sellable) return StepResult{text(sellable), false, refuse("最高可卖x股", {number(sellable)})};
    if (*q + rules.handsNum > rules.maxValue)
      return StepResult{text(rules.maxValue), false, refuse("最高委托x股", {number(rules.maxValue)})};
    return StepResult{text(*q + rules.handsNum), false, {}};
  }
  if (*q - rules.handsNum < rules.minValue) {
    // With a minimum of 100 and only 50 sellable, the lower bound is 50.
    const qint64 floor = sellable > rules.minValue ? rules.minValue : sellable;
    return StepResult{text(floor), false, refuse("最低委托x股", {number(floor)})};
  }
  return StepResult{text(*q - rules.handsNum), false, {}};
}

namespace {

// The rules of a sell up to its price step; a rule that says "valid" ends
// them early.
OrderVerdict sellQuantityJudge(const OrderFigures& figures, qint64 sellable, bool lending) {
  if (OrderVerdict basic = OrderRules::basicJudge(figures)) return basic;
  const MinChangeModel& rules = *figures.rules;
  const qint64 n = *OrderRules::quantity(figures.numText);
  const double price = OrderRules::orderPrice(figures);
  if (sellable == 0) return refuse("最高可卖x股", {number(0)});
  // The message names the smaller of the two bounds, so a user who follows it does not meet the
  // other one next.
  if (n > rules.maxValue) return refuse("最高可卖x股", {number(std::min(rules.maxValue, sellable))});
  if (AppTool::doubleToDouble(double(n) * price, 3) > double(rules.maxNum))
    return refuse("委托金额高于", {number(rules.maxNum)});
  // Of 50 shares under a minimum of 100, selling 50 passes and 30 is refused. The early pass skips
  // the minimum and whole-hand rules below, which such a holding could not meet.
  if (sellable < rules.minValue) {
    if (n == sellable) return std::nullopt;
    return refuse("数量需为", {number(sellable)});
  }
  if (n > sellable) return refuse("最高可卖x股", {number(sellable)});
  // Type 5 needs only the minimum: 201 passes where the minimum is 200, whatever the hand.
  if (rules.stockType == 5) {
    if (n >= rules.minValue) return std::nullopt;
    return refuse("科创板最低委托", {number(rules.minValue)});
  }
  if (n < rules.minValue) return refuse("最低委托x股", {number(rules.minValue)});
  // A hand of 0 or less turns the multiple rule off and is never divided by.
  const bool wholeHands = rules.handsNum <= 0 || n % rules.handsNum == 0;
  // This branch changes only the message: from 250 shares with hands of 100, 200 passes and 250 is
  // refused, as they would be below.
  if (!lending && rules.handsNum > 0 && sellable % rules.handsNum != 0) {
    if (wholeHands) return std::nullopt;
    return refuse("零股只可在", {number(rules.minValue)});
  }
  if (wholeHands) return std::nullopt;
  return refuse("数量需为", {number(rules.handsNum)});
}

}  // namespace

OrderVerdict SellManager::sellOrderJudge(const OrderFigures& figures, qint64 sellable, bool lending) {
  // Quantity rules that end early with a pass still lead to the price check, which is why they sit
  // in a function of their own.
  if (OrderVerdict quantity = sellQuantityJudge(figures, sellable, lending)) return quantity;
  return OrderRules::priceJudge(figures);
}
