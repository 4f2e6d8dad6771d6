/*
 * Shows an exercise order in the shared exercise dialog, with the controller registered for the
 * page's lifetime. The base's put runs before logic_ is looked up with find. The order and its
 * contract go to the controller before the form is built.
 */
#include "pages/trade/option/exercise_modify/exercise_modify_page.h"

#include "platform/get.h"

ExerciseModifyPage::ExerciseModifyPage(const UnderlyingListItem& order, const TradeOptionModel& contract,
                                       QWidget* parent)
    : ExerciseDialog(QStringLiteral("exerciseModifyPage"), "订单修改", platform::Get::put<ExerciseModifyLogic>(),
                     parent),
      logic_(platform::Get::find<ExerciseModifyLogic>()) {
  // The contract is handed over only here; later estimates read it from the controller's state,
  // while the callbacks below carry a copy of the order.
  logic_.updatePrice(order, contract);
  const QString cny = order.cny.value_or(QString());
  build({.stock = order.stockName.value_or(QString()) + u' ' + order.stockCode.value_or(QString()),
         .optionStyle = order.optionStyleStr,
         .optionCate = order.optionCateStr,
         .timeLimit = order.timeLimit,
         .structs = order.structs,
         .accountCurrency = order.accountCurrency,
         .cny = cny,
         .exercisable = order.principalAppleXq,
         .tradeDate = order.createDate.value_or(QString()),
         .exerciseDate = order.exerciseDate.value_or(QString())},
        nullptr, [this, order](const QString& digits) { logic_.getEstimatedExerciseIncome(digits, order); },
        [this, order] { logic_.sure(order); });
}

// Passes this page's own controller, so that the removal concerns that instance and not just its
// type.
ExerciseModifyPage::~ExerciseModifyPage() { platform::Get::removeIfSame(&logic_); }
