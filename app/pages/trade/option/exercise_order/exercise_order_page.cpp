/*
 * Registers the exercise logic, gives it the contract's prices, then builds the dialog whose input
 * and confirmation go back to that logic.
 */
#include "pages/trade/option/exercise_order/exercise_order_page.h"

#include "platform/get.h"

// The base class is initialised before logic_, so put() has registered the instance that find()
// then looks up.
ExerciseOrderPage::ExerciseOrderPage(const TradeOptionModel& contract, QWidget* parent)
    : ExerciseDialog(QStringLiteral("exerciseOrderPage"), "订单申请", platform::Get::put<ExerciseOrderLogic>(), parent),
      logic_(platform::Get::find<ExerciseOrderLogic>()) {
  logic_.updatePrice(contract);
  // The callbacks copy the contract, as the caller's reference may be gone when they run.
  build({.stock = contract.commodity + u' ' + contract.code,
         .optionStyle = contract.optionStyleStr,
         .optionCate = {},
         .timeLimit = contract.timeLimit,
         .structs = contract.structStr,
         .accountCurrency = contract.accountCurrency,
         .cny = contract.cny,
         .exercisable = contract.canNominalPrincipal,
         .tradeDate = contract.tradeDate,
         .exerciseDate = contract.canNominalDate},
        contract.mType == 1 ? "看涨" : "看跌",
        [this, contract](const QString& digits) { logic_.getEstimatedExerciseIncome(digits, contract); },
        [this, contract] { logic_.sure(contract); });
}

ExerciseOrderPage::~ExerciseOrderPage() { platform::Get::removeIfSame(&logic_); }
