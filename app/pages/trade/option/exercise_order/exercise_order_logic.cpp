/*
 * Prepares an exercise order from a held contract: updatePrice resets the form, each edit of the
 * notional gives a new estimate, and sure checks the form and submits it. The contract is passed
 * in on each call, and the estimate is worked out from that argument, not from the stored copy.
 */
#include "pages/trade/option/exercise_order/exercise_order_logic.h"

#include "common/tool/decimal_format.h"
#include "pages/trade/option/option_order/option_figures.h"

// The strike is the contract's exercisable price, canNominalPrice, not its current price, which
// only prefills the price field.
ExerciseTerms ExerciseOrderLogic::termsOf(const TradeOptionModel& contract) {
  return {.structure = contract.structStr,
          .openPrice = contract.openPrice,
          .strike = contract.canNominalPrice,
          .cny = contract.cny,
          .accountCurrency = contract.accountCurrency};
}

void ExerciseOrderLogic::updatePrice(const TradeOptionModel& contract) {
  state_.contract = contract;
  base().notional.clear();
  base().price.setText(QString::fromStdString(decimal::shortest(contract.price)));
  // Has to precede initStartAndEndTime, which takes the stock type found here.
  base().stockType = stockTypeOf(contract.innerCode, base().stockType);
  state_.accountCurrency = contract.accountCurrency;
  initStartAndEndTime(base().stockType);
  getEstimatedExerciseIncome(QString(), contract);
}

void ExerciseOrderLogic::getEstimatedExerciseIncome(const QString& text, const TradeOptionModel& contract) {
  estimate(text, termsOf(contract));
}

void ExerciseOrderLogic::sure(const TradeOptionModel& contract) {
  // The contract's exercisable principal is the limit given to the notional check.
  if (auto error = notionalError(contract.canNominalPrincipal)) return toast(*error);
  if (auto error = wayError("请输入价格", "价格不能为0")) return toast(*error);

  ReqEnquiryApply request;
  request.userid = userId();
  request.principal = OptionFigures::plain(base().notional.text());
  request.orderType = ReqEnquiryApply::kExercise;
  fillPricing(request);
  request.id = contract.id;
  // A new exercise order sends the estimated income along, as the text the controller holds for
  // it.
  request.ykMoney = incomeText();
  request.cny = contract.accountCurrency;
  sendOrder(request, EventOptionOrderSubmitted::kExercised);
}
