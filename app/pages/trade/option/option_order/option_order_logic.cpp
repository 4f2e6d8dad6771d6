/*
 * Handles the pricing side of an order: a way is picked, wayError() checks its entries, and
 * fillPricing() copies them into the request that sendOrder() or sendChange() posts. The
 * average-price window is kept as text in base_ and parsed back where a time is needed. Once the
 * server accepts, accepted() closes the dialog and tells the lists to reload; a refusal just shows
 * its message, so the entries stay for another try.
 */
#include "pages/trade/option/option_order/option_order_logic.h"

#include "common/tool/decimal_format.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/market_api.h"
#include "services/api/trade_option_api.h"
#include "utils/session/session.h"
#include "widgets/td_dialog_layer.h"

OptionOrderLogic::OptionOrderLogic(AlgoTool::Clock now) : algoTool_(std::move(now)) {}

const QStringList& OptionOrderLogic::ways() {
  static const QStringList keys{QStringLiteral("限价"), QStringLiteral("均价"), QStringLiteral("市价")};
  return keys;
}

void OptionOrderLogic::getTodayRate() {
  // The table is replaced first, so an override of ratesReloaded() that reads rates() already sees
  // the new rates, and update() then draws what it worked out.
  MarketApi::queryRate(this, [this](const RespRate& reply) {
    auto* splash = platform::Get::tryFind<SplashLogic>();
    if (!splash) return;
    splash->replaceRates(rateMapOf(reply.data));
    ratesReloaded();
    update();
  });
}

// Fills the window without a redraw, which is left to the caller.
void OptionOrderLogic::initStartAndEndTime(int stockType) {
  const QStringList window = algoTool_.getQueryTimeArea(stockType);
  base_.windowStart = window.value(0);
  base_.windowEnd = window.value(1);
}

void OptionOrderLogic::selectOrderWayType(int index) {
  if (index < 0 || index >= ways().size()) return;
  base_.selectedWay = index;
  // Picking the average way again puts the default window back over times chosen by hand.
  if (index == kAverage) initStartAndEndTime(base_.stockType);
  update();
}

void OptionOrderLogic::setWindowTime(WindowEnd which, const QTime& time) {
  const QString text = AlgoTool::dateString(QDateTime(QDate::currentDate(), QTime(time.hour(), time.minute())));
  (which == kStart ? base_.windowStart : base_.windowEnd) = text;
  update();
}

QTime OptionOrderLogic::windowTime(WindowEnd which) const {
  return AlgoTool::parse(which == kStart ? base_.windowStart : base_.windowEnd).time();
}

int OptionOrderLogic::stockTypeOf(const QString& innerCode, int fallback) {
  auto* splash = platform::Get::tryFind<SplashLogic>();
  const auto* stock = splash ? splash->state().stockListMaps.find(innerCode) : nullptr;
  return stock && *stock ? (*stock)->type : fallback;
}

const RateMap& OptionOrderLogic::rates() {
  static const RateMap none;
  auto* splash = platform::Get::tryFind<SplashLogic>();
  return splash ? splash->state().rateMaps : none;
}

qint64 OptionOrderLogic::userId() { return Session::credentials().uid(); }

std::optional<QString> OptionOrderLogic::wayError(const char* emptyPriceKey, const char* zeroPriceKey) const {
  if (base_.selectedWay == kLimit) {
    const QString price = base_.price.text();
    if (price.isEmpty()) return translate(QString::fromUtf8(emptyPriceKey));
    // A lone "." reads as no price at all, which is refused like a zero.
    const auto value = decimal::parse(price);
    // A price of 0.004 is a number but rounds to 0 at 2 decimals, so it is refused too.
    if (!value || decimal::roundTo(*value, 2) == 0) return translate(QString::fromUtf8(zeroPriceKey));
  }
  // Equal ends are refused as well: for type 3 at 14:45 the default start would be 15:00, so both
  // ends become 14:55 and the difference is 0.
  if (base_.selectedWay == kAverage &&
      AlgoTool::getTimeSeconds(AlgoTool::parse(base_.windowEnd), AlgoTool::parse(base_.windowStart)) <= 0)
    return translate(QStringLiteral("结束时间不能比开始时间早!"));
  return std::nullopt;
}

QString OptionOrderLogic::orderTime() const {
  return AlgoTool::formatTime(base_.windowStart) + u'-' + AlgoTool::formatTime(base_.windowEnd);
}

void OptionOrderLogic::toast(const QString& text) { TdDialogLayer::toast(text); }

void OptionOrderLogic::sendOrder(const ReqEnquiryApply& request, EventOptionOrderSubmitted::Kind kind) {
  TradeOptionApi::createOrder(
      this, request, [this, kind](const api::JsonValue&) { accepted("订单申请已提交!", kind); },
      [](const QString& message) { toast(message); });
}

void OptionOrderLogic::sendChange(const ReqModifyOrder& request, EventOptionOrderSubmitted::Kind kind) {
  TradeOptionApi::modifyOrder(
      this, request, [this, kind](const BaseResponse&) { accepted("订单修改已提交!", kind); },
      [](const QString& message) { toast(message); });
}

void OptionOrderLogic::accepted(const char* messageKey, EventOptionOrderSubmitted::Kind kind) {
  toast(translate(QString::fromUtf8(messageKey)));
  cancel();
  // The announcement comes last and uses just the parameter, because the close request may already
  // have led the page to remove this controller.
  OptionOrderEvents::fire(kind);
}
