/*
 * Turns a quote and a chosen currency into an opening order. updatePrice stores the quote and sets
 * the notional, selectCurrency sets the currency and its available principal, and both end in
 * reloadOptionRate, which shows dashes until there is a currency to price in. sure checks
 * currency, notional and price in that order, stopping at the first failure with a toast, and the
 * request is sent after the premium question. A rate reload starts again from the stored quote.
 */
#include "pages/trade/option/build_store/build_store_logic.h"

#include "pages/main/main_logic.h"
#include "pages/trade/option/option_order/option_figures.h"
#include "platform/get.h"
#include "platform/translations.h"

namespace {
const char* const kNotionalMessage = "请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!";

// The available principal of the main shell's asset in `currency`; 0 when
// it holds none.
double availableIn(const QString& currency) {
  // The shell may not be registered and its asset may not be loaded; either case gives 0 rather
  // than a failure.
  auto* main = platform::Get::tryFind<MainLogic>();
  if (!main) return 0;
  // Anything other than HKD reads the CNH asset, which holds while currencies() offers just these
  // two. A third currency needs its own branch here.
  const auto& asset = currency == QLatin1String("HKD") ? main->state().hkdUnitAsset : main->state().cnhUnitAsset;
  return asset ? asset->fycash : 0;
}
}  // namespace

const QStringList& BuildStoreState::currencies() {
  // The order matters: selectCurrency takes a position in this list, 0 for HKD and 1 for CNH.
  static const QStringList list{QStringLiteral("HKD"), QStringLiteral("CNH")};
  return list;
}

void BuildStoreLogic::updatePrice(const EnquiryList& quote) {
  state_.quote = quote;
  const double notional = OptionFigures::quoteNotional(quote.principal);
  // The quote's principal counts in 万: "100" is 1,000,000, not above the minimum, so the field is
  // locked, while "150" is 1,500,000 and can be edited.
  figures().notionalEditable = notional > OptionFigures::kMinNotional;
  base().notional.setText(OptionFigures::grouped(notional));
  state_.applicableText = OptionFigures::grouped(notional);
  reloadOptionRate(quote, OptionFigures::plain(base().notional.text()));
}

void BuildStoreLogic::reloadOptionRate(const EnquiryList& quote, const QString& text) {
  if (state_.currency.isEmpty()) {
    figures().premiumText = QStringLiteral("--");
    figures().availableText = QStringLiteral("--");
    // Reset rather than set to 0, so that no premium yet differs from a premium of zero. This path
    // returns before reprice, so it calls update() itself.
    figures().premiumValue.reset();
    update();
    return;
  }
  reprice(text, quote.optionRate, quote.cny, state_.currency, quote.innerCode);
}

void BuildStoreLogic::selectCurrency(int index) {
  // An index outside the list keeps the currency chosen before.
  if (index < 0 || index >= BuildStoreState::currencies().size()) return;
  state_.currency = BuildStoreState::currencies().at(index);
  // Set before the repricing below, so that the premium is worked out beside the new currency's
  // principal and not the previous one's.
  figures().availableValue = availableIn(state_.currency);
  figures().availableText = OptionFigures::money(figures().availableValue);
  if (state_.quote) reloadOptionRate(*state_.quote, base().notional.text());
}

void BuildStoreLogic::sure(const EnquiryList& quote) {
  if (state_.currency.isEmpty()) return toast(translate(QStringLiteral("请选择币种")));
  const QString notional = OptionFigures::plain(base().notional.text());
  if (notional.isEmpty()) return toast(translate(QString::fromUtf8(kNotionalMessage)));
  // The bound is the quoted notional as an amount: "1.5" (万) bounds at
  // 15,000, never at the "1.50000" that appending "0000" to it would read.
  if (figures().notionalEditable &&
      !OptionFigures::openNotionalAllowed(OptionFigures::wholeOf(notional),
                                          OptionFigures::numberOf(quote.principal) * OptionFigures::kWan))
    return toast(translate(QString::fromUtf8(kNotionalMessage)));
  if (auto error = wayError("请输入下单价格", "下单价格不能为0")) return toast(*error);

  ReqEnquiryApply request;
  request.userid = userId();
  request.principal = notional;
  request.orderType = ReqEnquiryApply::kOpen;
  fillPricing(request);
  request.frozenFee = frozenFee();
  request.inquiryItemUid = quote.uids;
  request.commodityId = quote.stockId;
  request.optionRate = quote.optionRate;
  // principal above carries the amount in the form, this field the quoted one; an empty quote goes
  // in as "0".
  request.principalEn = ReqEnquiryApply::principalEnOf(quote.principal.isEmpty() ? QStringLiteral("0") : quote.principal);
  // The account currency the user picked, not the quote's own cny that repricing is given.
  request.cny = state_.currency;
  // The request is copied into the continuation, which can then run after this call has returned.
  askPremiumThen([this, request] { continueOrder(request); });
}

void BuildStoreLogic::continueOrder(const ReqEnquiryApply& request) {
  sendOrder(request, EventOptionOrderSubmitted::kOpened);
}

void BuildStoreLogic::ratesReloaded() {
  if (state_.quote) updatePrice(*state_.quote);
}
