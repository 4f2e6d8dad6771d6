// The exercise dialog "订单申请": exercises a held contract in whole or in
// part, with the estimated income. The page registers its ExerciseOrderLogic
// while it lives; the option positions open it with
// TdDialogLayer::open(page, false).
#pragma once

#include "pages/trade/option/exercise_order/exercise_order_logic.h"
#include "pages/trade/option/option_order/exercise_dialog.h"
#include "services/bean/trade_option_model.h"

class ExerciseOrderPage : public ExerciseDialog {
  Q_OBJECT
 public:
  explicit ExerciseOrderPage(const TradeOptionModel& contract, QWidget* parent = nullptr);
  ~ExerciseOrderPage() override;

 private:
  ExerciseOrderLogic& logic_;
};
