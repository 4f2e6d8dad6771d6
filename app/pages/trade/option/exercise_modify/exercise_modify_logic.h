// The controller of the change of an exercise order: the order's notional,
// way and price or window, the estimated income for them (the order's
// structure, the contract's opening and exercisable prices) and the change
// request.
#pragma once

#include <optional>

#include "pages/trade/option/option_order/exercise_logic.h"
#include "services/bean/option_requests.h"
#include "services/bean/trade_option_model.h"
#include "services/bean/underlying_list_item.h"

struct ExerciseModifyState {
  std::optional<UnderlyingListItem> order;
  std::optional<TradeOptionModel> contract;
};

class ExerciseModifyLogic : public ExerciseLogic {
  Q_OBJECT
 public:
  using ExerciseLogic::ExerciseLogic;

  ExerciseModifyState& state() { return state_; }
  const ExerciseModifyState& state() const { return state_; }

  void updatePrice(const UnderlyingListItem& order, const TradeOptionModel& contract);
  void getEstimatedExerciseIncome(const QString& text, const UnderlyingListItem& order);
  void sure(const UnderlyingListItem& order);

 protected:
  void ratesReloaded() override;

 private:
  ExerciseModifyState state_;
};
