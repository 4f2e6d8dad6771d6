// The change of an exercise order, "订单修改": its exercise notional, way
// and price or window, with the estimated income. The page registers its
// ExerciseModifyLogic while it lives; the order detail opens it with
// TdDialogLayer::open(page, false).
#pragma once

#include "pages/trade/option/exercise_modify/exercise_modify_logic.h"
#include "pages/trade/option/option_order/exercise_dialog.h"
#include "services/bean/trade_option_model.h"
#include "services/bean/underlying_list_item.h"

class ExerciseModifyPage : public ExerciseDialog {
  Q_OBJECT
 public:
  ExerciseModifyPage(const UnderlyingListItem& order, const TradeOptionModel& contract, QWidget* parent = nullptr);
  ~ExerciseModifyPage() override;

 private:
  ExerciseModifyLogic& logic_;
};
