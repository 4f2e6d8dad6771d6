// The buy side's rules, shared by the full buy form and the quick buy form:
// the largest quantity the available principal buys, the margin an order
// occupies, the quantity stepper and the order checks.
#pragma once

#include "pages/trade/trade_new/manager/order_rules.h"

class BuyManager {
 public:
  // The largest quantity `available` HKD buys at the form's price with the
  // rules' margin rate: below the minimum order none, above the maximum the
  // maximum, cut to whole hands. Nothing when there are no rules or no
  // price (the caller keeps its figure); 0 when the price is worth nothing.
  static std::optional<qint64> canBuyCount(const OrderFigures& figures, double available, double buyRate);
  // The margin of the typed order in HKD, rounded to the stock's decimals.
  static double marginAmount(const OrderFigures& figures, double buyRate, double marginRatio);
  // One hand up or down within the order limits.
  static std::optional<StepResult> numberStep(const OrderFigures& figures, bool up, OrderVerdict* refusal);
  // The checks before a buy is confirmed; the first failure. Without a
  // known `canBuyCount` (no rate or no available principal) the order is
  // refused once the checks that need neither have passed.
  static OrderVerdict buyOrderJudge(const OrderFigures& figures, std::optional<qint64> canBuyCount);
};
