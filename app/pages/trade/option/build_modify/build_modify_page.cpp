/*
 * Shows an existing order in the shared open-order dialog and connects the form's edits and its
 * confirmation to the controller. The base is initialised before logic_, so put has registered the
 * controller by the time find looks it up. The form is filled before the dialog is built around
 * it, and the destructor takes the registration back.
 */
#include "pages/trade/option/build_modify/build_modify_page.h"

#include <QLabel>

#include "pages/trade/option/option_order/option_figures.h"
#include "platform/get.h"

BuildModifyPage::BuildModifyPage(const UnderlyingListItem& order, QWidget* parent)
    : OpenOrderDialog(QStringLiteral("buildModifyPage"), "订单修改", platform::Get::put<BuildModifyLogic>(), parent),
      logic_(platform::Get::find<BuildModifyLogic>()) {
  // Has to run before anything asks for the account currency or the applicable notional: both read
  // the stored order without checking that there is one.
  logic_.updatePrice(order);
  QLabel* currency = value("optionAccountCurrency");
  currency->setText(order.accountCurrency);
  // The two callbacks below hold their own copy of the order, since the constructor's reference
  // may not outlive this call.
  build({.stock = order.stockName.value_or(QString()) + u' ' + order.stockCode.value_or(QString()),
         .optionStyle = order.optionStyleStr,
         .optionCate = order.optionCateStr,
         .timeLimit = order.timeLimit,
         .structs = order.structs,
         .cny = order.cny.value_or(QString()),
         .createDate = order.createDate.value_or(QString()),
         .exerciseDate = order.exerciseDate.value_or(QString()),
         .optionRate = order.optionRate.value_or(QString())},
        currency, /*currencyTip=*/false,
        [this, order](const QString& digits) { logic_.reloadOptionRate(order, digits); },
        [this, order] { logic_.sure(order); });
}

BuildModifyPage::~BuildModifyPage() { platform::Get::removeIfSame(&logic_); }

QString BuildModifyPage::accountCurrency() const { return logic_.state().order->accountCurrency; }

QString BuildModifyPage::applicableNotional() const {
  return OptionFigures::regroup(logic_.state().order->principalAppleEn);
}
