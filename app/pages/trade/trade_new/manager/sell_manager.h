// The sell side's rules, shared by the full sell form and the quick sell
// form: what can be sold, the quantity proposed, the quantity stepper and
// the order checks.
#pragma once

#include "pages/trade/trade_new/manager/order_rules.h"

class SellManager {
 public:
  // The position's closable quantity (a short position counts 0) plus, for a
  // user allowed to sell short (rqstate 1), the securities-lending quantity:
  // anyone else can sell only what is held.
  static qint64 sellable(std::optional<qint64> positionAvailable, qint64 lendingCount, bool lendingAllowed);
  // The quantity proposed for a stock: what can be sold when that is below
  // the minimum order, the maximum when it is above that, else the minimum.
  static qint64 defaultQuantity(qint64 sellable, const MinChangeModel& rules);
  // One hand up or down within what can be sold and the order limits.
  static std::optional<StepResult> numberStep(const OrderFigures& figures, qint64 sellable, bool up,
                                              OrderVerdict* refusal);
  // The checks before a sell is confirmed; the first failure. `lending` is
  // the user's securities-lending flag (rqstate 1), which lifts the odd-lot
  // rule.
  static OrderVerdict sellOrderJudge(const OrderFigures& figures, qint64 sellable, bool lending);
};
