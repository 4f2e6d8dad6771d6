// The exercise dialog's controller: the contract it exercises, the
// estimated income and the submission of the exercise order.
#pragma once

#include <optional>

#include "pages/trade/option/option_order/exercise_logic.h"
#include "services/bean/option_requests.h"
#include "services/bean/trade_option_model.h"

struct ExerciseOrderState {
  // The currency of the account that receives the income.
  QString accountCurrency;
  std::optional<TradeOptionModel> contract;
};

class ExerciseOrderLogic : public ExerciseLogic {
  Q_OBJECT
 public:
  using ExerciseLogic::ExerciseLogic;

  ExerciseOrderState& state() { return state_; }
  const ExerciseOrderState& state() const { return state_; }

  // The form from the contract: an empty notional, the contract's price, its
  // stock's default window, and "--" as income.
  void updatePrice(const TradeOptionModel& contract);
  void getEstimatedExerciseIncome(const QString& text, const TradeOptionModel& contract);
  void sure(const TradeOptionModel& contract);

  static ExerciseTerms termsOf(const TradeOptionModel& contract);

 private:
  ExerciseOrderState state_;
};
