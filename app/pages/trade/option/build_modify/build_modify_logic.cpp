/*
 * Fills the shared open-order form from an existing order, reprices it and turns the form into a
 * change request. updatePrice comes first: it stores the order that a rate reload needs and
 * decides whether the notional is editable, which in turn decides whether sure checks its range.
 * The request leaves through continueOrder, after the premium question.
 */
#include "pages/trade/option/build_modify/build_modify_logic.h"

#include "common/tool/decimal_format.h"
#include "pages/trade/option/option_order/option_figures.h"
#include "platform/translations.h"

namespace {
const char* const kNotionalMessage = "请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!";
}  // namespace

void BuildModifyLogic::updatePrice(const UnderlyingListItem& order) {
  state_.order = order;
  const QString principal = order.principal.value_or(QString());
  base().notional.setText(OptionFigures::regroup(principal));
  // Strictly above the minimum: an order that may reach exactly the minimum keeps its notional
  // locked.
  figures().notionalEditable = OptionFigures::wholeOf(order.principalAppleEn) > OptionFigures::kMinNotional;
  base().price.setText(order.orderPrice);
  // priceType counts from 1 and selectedWay from 0, so type 2 selects way 1. A missing or
  // out-of-range type leaves the selection as it was.
  if (order.priceType && *order.priceType >= 1 && *order.priceType <= int(ways().size()))
    base().selectedWay = *order.priceType - 1;
  figures().availableValue = decimal::roundTo(OptionFigures::numberOf(order.principalEn), 2);
  figures().availableText = OptionFigures::money(OptionFigures::numberOf(order.principalEn));
  // Comes last, when the notional, the way and the available principal are already those of this
  // order.
  reloadOptionRate(order, principal);
}

void BuildModifyLogic::reloadOptionRate(const UnderlyingListItem& order, const QString& text) {
  reprice(text, order.optionRate.value_or(QString()), order.cny.value_or(QString()), order.accountCurrency,
          order.innerCode);
}

void BuildModifyLogic::sure(const UnderlyingListItem& order) {
  const QString notional = OptionFigures::plain(base().notional.text());
  if (notional.isEmpty()) return toast(translate(QString::fromUtf8(kNotionalMessage)));
  // A locked notional skips the range check, as the user cannot have changed it. An empty upper
  // bound counts as 0.
  if (figures().notionalEditable &&
      !OptionFigures::openNotionalAllowed(
          OptionFigures::wholeOf(notional),
          OptionFigures::wholeOf(order.principalAppleEn.isEmpty() ? QStringLiteral("0") : order.principalAppleEn)))
    return toast(translate(QString::fromUtf8(kNotionalMessage)));
  if (auto error = wayError("请输入下单价格", "下单价格不能为0")) return toast(*error);

  ReqModifyOrder request;
  request.id = order.id.value_or(0);
  request.principal = notional;
  fillPricing(request);
  request.frozenFee = frozenFee();
  // The request is captured by value, so the continuation does not depend on this call's locals.
  askPremiumThen([this, request] { continueOrder(request); });
}

void BuildModifyLogic::continueOrder(const ReqModifyOrder& request) {
  sendChange(request, EventOptionOrderSubmitted::kOpenChanged);
}

void BuildModifyLogic::ratesReloaded() {
  if (state_.order) reloadOptionRate(*state_.order, state_.order->principal.value_or(QString()));
}
