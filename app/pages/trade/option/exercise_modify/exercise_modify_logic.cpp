/*
 * Loads an exercise order and its contract into the shared exercise form, estimates the income and
 * sends the change. updatePrice has to come first, because the estimate takes its prices and
 * currencies from the stored contract and a rate reload needs the stored order. sure checks the
 * notional, then the way and price, and sends nothing if either fails.
 */
#include "pages/trade/option/exercise_modify/exercise_modify_logic.h"

#include "pages/trade/option/option_order/option_figures.h"

void ExerciseModifyLogic::updatePrice(const UnderlyingListItem& order, const TradeOptionModel& contract) {
  base().notional.setText(OptionFigures::regroup(order.principal.value_or(QString())));
  base().price.setText(order.orderPrice);
  state_.order = order;
  state_.contract = contract;
  // Types start at 1 and ways at 0: type 1 selects way 0. Other values leave the selection alone.
  if (order.priceType && *order.priceType >= 1 && *order.priceType <= int(ways().size()))
    base().selectedWay = *order.priceType - 1;
  // The stock type is settled before the next line, which sets the time window from it.
  base().stockType = stockTypeOf(order.innerCode, base().stockType);
  initStartAndEndTime(base().stockType);
  getEstimatedExerciseIncome(OptionFigures::plain(base().notional.text()), order);
}

void ExerciseModifyLogic::getEstimatedExerciseIncome(const QString& text, const UnderlyingListItem& order) {
  // Without a stored contract a default one stands in, so the estimate is still called. The
  // structure comes from the order, the rest from the contract.
  const TradeOptionModel contract = state_.contract.value_or(TradeOptionModel{});
  estimate(text, {.structure = order.structs,
                  .openPrice = contract.openPrice,
                  .strike = contract.canNominalPrice,
                  .cny = contract.cny,
                  .accountCurrency = contract.accountCurrency});
}

void ExerciseModifyLogic::sure(const UnderlyingListItem& order) {
  if (auto error = notionalError(order.principalAppleXq)) return toast(*error);
  if (auto error = wayError("请输入价格", "价格不能为0")) return toast(*error);

  ReqModifyOrder request;
  request.id = order.id.value_or(0);
  request.principal = OptionFigures::plain(base().notional.text());
  fillPricing(request);
  // The server works the income out again: the change carries neither it
  // nor a premium.
  sendChange(request, EventOptionOrderSubmitted::kExerciseChanged);
}

void ExerciseModifyLogic::ratesReloaded() {
  // Uses the notional now in the form, so an edit is kept when the rates change.
  if (state_.order) getEstimatedExerciseIncome(OptionFigures::plain(base().notional.text()), *state_.order);
}
