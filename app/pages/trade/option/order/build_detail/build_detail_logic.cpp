/*
 * Loads the contract behind an exercise order and replaces the detail dialog with a modify dialog.
 * The contract is fetched ahead in onReady and kept in the state, so modifyOrder can open the
 * exercise dialog without another request if it has arrived. An opening order needs no contract.
 */
#include "pages/trade/option/order/build_detail/build_detail_logic.h"

#include "common/tool/app_tool.h"
#include "pages/trade/option/build_modify/build_modify_page.h"
#include "pages/trade/option/exercise_modify/exercise_modify_page.h"
#include "pages/trade/option/option_common/option_texts.h"
#include "services/api/trade_option_api.h"
#include "widgets/td_dialog_layer.h"

namespace {

constexpr int kExercise = 2;

api::JsonValue contractRequest(qint64 id) { return api::JsonValue{{"id", QString::number(id).toStdString()}}; }

}  // namespace

void BuildDetailLogic::onReady(const std::optional<BuildDetailArguments>& arguments) {
  if (arguments) getShouYi(arguments->type, arguments->id);
}

void BuildDetailLogic::getShouYi(int type, qint64 id) {
  if (type != kExercise) return;
  TradeOptionApi::optionDetail(this, contractRequest(id), [this](const TradeOptionModel& contract) {
    state_.optionModel = contract;
    update();
  });
}

// dialog_ is null if none was set or the dialog is already destroyed; then nothing happens.
void BuildDetailLogic::closeDialog() {
  // The dialog goes in a later turn and takes this controller with it.
  if (dialog_) TdDialogLayer::close(dialog_);
}

void BuildDetailLogic::modifyOrder(const UnderlyingListItem& item) {
  // The order is copied, since the caller's object belongs to the dialog that is about to close.
  AppTool::runUnlessFrozen(this, [this, item] {
    if (OptionTexts::isOpeningOrder(item)) {
      closeDialog();
      TdDialogLayer::open(new BuildModifyPage(item), false);
      return;
    }
    if (state_.optionModel) return openModify(item, *state_.optionModel);
    // The contract has not arrived (or was refused): ask again and change
    // the order once it is there.
    TradeOptionApi::optionDetail(this, contractRequest(item.optionUid.value_or(0)),
                                 [this, item](const TradeOptionModel& contract) {
                                   state_.optionModel = contract;
                                   openModify(item, contract);
                                 });
  });
}

// `contract` may refer to this controller's own state. That still exists while the new page is
// built, because closing removes the dialog only in a later turn.
void BuildDetailLogic::openModify(const UnderlyingListItem& item, const TradeOptionModel& contract) {
  closeDialog();
  TdDialogLayer::open(new ExerciseModifyPage(item, contract), false);
}
