/*
 * Runs one order form from the pick of a stock to the hand-over of an order. A pick stores the
 * stock and sends two requests; the rules' reply sets quantity, currency and rate, the quote's
 * reply fills the prices, and both drop a reply whose code is no longer the form's. Edits, steps,
 * shortcuts and book prices write the state's text controllers and then go through recalculate(),
 * which ends in update() so that the view redraws. Bus events feed the same state, so onInit() has
 * to run before pushes or keys reach the form and onClose() ends them. Submitting copies the state
 * into a ticket, and one submission at a time works from it.
 */
#include "pages/trade/trade_new/order_form_logic.h"

#include <QKeyEvent>
#include <cmath>
#include <tuple>
#include <utility>

#include "common/color/fixed_colors.h"
#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/trade_new/manager/buy_manager.h"
#include "pages/trade/trade_new/manager/sell_manager.h"
#include "platform/get.h"
#include "services/api/market_api.h"
#include "services/api/trade_order_api.h"
#include "services/bean/stock_quote_merge.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_dialog_layer.h"

namespace {

// The kind of account initUserInfo() looks up for the number a quick form shows.
constexpr int kStockAccount = 3;

// The quote's business type of a stock type: 5 Hong Kong, 2 Shanghai and
// Shenzhen, 6 the US.
int businTypeOf(int type) { return type == 1 ? 5 : type == 3 ? 2 : 6; }

// Fixed notation, never an exponent, because the text goes into a price field and is read back
// from there: 12.5 with 3 digits gives "12.500".
QString fixed(double value, int digits) { return QString::number(value, 'f', digits); }

// The empty table is static because a reference is returned: without a splash controller the
// caller still gets a live object, just one with no rates in it.
const RateMap& startupRates() {
  static const RateMap none;
  const SplashLogic* splash = platform::Get::tryFind<SplashLogic>();
  return splash ? splash->state().rateMaps : none;
}

// Null while no main controller is registered. The pointer leads into that controller's state, so
// callers fetch it for each use and do not keep it.
MainState* mainState() {
  MainLogic* main = platform::Get::tryFind<MainLogic>();
  return main ? &main->state() : nullptr;
}

// The HKD principal available for a buy: 0 before the shell holds the asset,
// nothing when it is valued at a rate the house did not give.
std::optional<double> availableHkd() {
  // No record yet and a record without a usable value are told apart here: the first gives 0, a
  // figure that can be shown, the second gives nothing, which calculateCanBuyCount() turns into
  // unknown figures.
  const MainState* main = mainState();
  const double available = main && main->hkdUnitAsset ? main->hkdUnitAsset->fycash : 0;
  if (!std::isfinite(available)) return std::nullopt;
  return available;
}

}  // namespace

// The clock is the system's until setClock() replaces it. Nothing is subscribed or loaded yet;
// that waits for onInit().
OrderFormLogic::OrderFormLogic(Side side, Kind kind)
    : side_(side), kind_(kind), state_(std::make_unique<OrderFormState>()), clock_([] {
        return QDateTime::currentDateTime();
      }) {}

OrderFormLogic::~OrderFormLogic() = default;

// The user's flags and a first time window are in place before the subscriptions start, so no
// event handler meets a half-filled state. With no stock chosen, the window is that of an A share,
// as in stockType().
void OrderFormLogic::onInit() {
  initUserInfo();
  initStartAndEndTime(AlgoTool::kAShare);
  subscribe();
}

// All six are cancelled whatever the form, though a quick form made no algorithm subscription and
// a buy form no position one: cancel() has to accept a Subscription that was never set.
void OrderFormLogic::onClose() {
  streamMarket_.cancel();
  hotKeySubscription_.cancel();
  streamMarginRate_.cancel();
  streamRates_.cancel();
  streamAlgorithmSwitch_.cancel();
  streamPosition_.cancel();
}

void OrderFormLogic::subscribe() {
  EventBus& bus = eventbus();
  // Quotes of other stocks are skipped by code. The merge writes into the object shared with the
  // start-up map, and only a redraw follows: a push leaves the price and quantity fields as the
  // user has them.
  streamMarket_ = bus.on<EventMarket>(this, [this](const EventMarket& event) {
    event.forEachQuote([this](const HqMsg::YsHqInfo& quote) {
      StockInfo* stock = state_->stockInfo.get();
      if (!stock || QLatin1String(quote.contractno1()) != stock->innerCode) return;
      StockQuoteMerge::mergePush(*stock, quote);
      update();
    });
  });
  // Keys arrive over the bus, not through the widget, so each form has to test its own focus;
  // without that test a key meant for another form would act here as well.
  hotKeySubscription_ = bus.on<EventKeyBoard>(this, [this](const EventKeyBoard& event) {
    if (event.event && event.event->type() == QEvent::KeyPress && formHasFocus()) handleKey(event.event->key());
  });
  // This reloads the rules in full, so the quantity and, when there is a last price, the price are
  // proposed anew, unlike the position push below, which changes only what can be sold.
  streamMarginRate_ = bus.on<EventPositionRefreshRate>(this, [this](const EventPositionRefreshRate&) {
    if (state_->stockInfo) getMinChange();
  });
  // After the whole delivery: the main shell revalues the HKD record, whose
  // available principal a buy reads, on the same event.
  streamRates_ = bus.on<EventRateTableChanged>(this, [this](const EventRateTableChanged&) {
    EventBus::afterDelivery(this, [this] { ratesChanged(); });
  });
  if (!isQuick()) {
    streamAlgorithmSwitch_ = bus.on<EventAlgorithmSwitch>(this, [this](const EventAlgorithmSwitch&) { algorithmSwitch(); });
  }
  // Both sell forms: the sellable quantity follows the position pushes.
  if (!isBuy()) {
    streamPosition_ = bus.on<EventPositionRefreshOver>(this, [this](const EventPositionRefreshOver&) {
      if (state_->stockInfo) updateAvailableCount();
    });
  }
}

// Called at the start and again by algorithmSwitch(), so it only reads the database into the state
// and touches no order field.
void OrderFormLogic::initUserInfo() {
  DBManager& db = DBManager::getInstance();
  state_->dbUser = db.getUser();
  // A missing flag counts as 2, and only 1 switches algorithmic orders on; a quick form has them
  // off whatever the flag says.
  state_->algorithmOn = !isQuick() && state_->dbUser && state_->dbUser->algorithmState.value_or(2) == 1;
  if (isQuick()) {
    const std::optional<DBUserTradeAccount> account = db.getTradeAccount(kStockAccount);
    state_->accountNo = account ? account->accountNo.value_or(QString()) : QString();
  }
}

// ---- Choosing a stock ---------------------------------------------------------------

QString OrderFormLogic::innerCode() const { return state_->stockInfo ? state_->stockInfo->innerCode : QString(); }

int OrderFormLogic::stockType() const { return state_->stockInfo ? state_->stockInfo->type : AlgoTool::kAShare; }

// A code the start-up map does not hold leaves the form's present stock in place. Otherwise the
// form shares the map's object instead of copying it, so quotes merged here show wherever that
// object is used.
void OrderFormLogic::clickStock(const QString& innerCode) {
  const SplashLogic* splash = platform::Get::tryFind<SplashLogic>();
  const std::shared_ptr<StockInfo>* stock = splash ? splash->state().stockListMaps.find(innerCode) : nullptr;
  if (!stock || !*stock) return;
  state_->stockInfo = *stock;
  getStockTick(innerCode);
}

void OrderFormLogic::getStockData(const std::shared_ptr<StockInfo>& stock) {
  if (!stock) return;
  // The trade screen shows the stock and hands it back through clickStock().
  if (!isQuick() && stockRouter_) {
    stockRouter_(stock->innerCode);
  } else {
    clickStock(stock->innerCode);
  }
}

// Both requests go out together and either may answer first. The code is captured by value, so a
// reply can be matched against the stock shown when it arrives, not when it was asked for.
void OrderFormLogic::getStockTick(const QString& code) {
  getMinChange();
  if (!isQuick()) initStartAndEndTime(stockType());
  // Without a stock the type counts as 0, which businTypeOf() maps to 6 like everything but 1 and
  // 3.
  const int businType = businTypeOf(state_->stockInfo ? state_->stockInfo->type : 0);
  MarketApi::getStockTick(
      this, code, businType,
      [this, code](const RespStockTick& reply) {
        if (code == innerCode()) quoteArrived(reply.data);
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); }, /*withLoading=*/true);
}

// A buy form zeroes its maximum and margin before asking, so the last stock's figures are not
// shown while the reply is awaited. A sell form keeps its sellable quantity until the new rules
// replace it.
void OrderFormLogic::getMinChange() {
  OrderFormState& s = *state_;
  if (isBuy()) {
    s.canBuyCount = 0;
    s.marginRatio = 0;
    s.marginAmount = 0;
    update();
  }
  // Taken before the request, for comparison in the reply. With no stock the request still goes
  // out under id 1, but its reply is dropped because the code is empty.
  const QString code = innerCode();
  ReqMinChange request;
  request.id = s.stockInfo ? QString::number(s.stockInfo->id) : QStringLiteral("1");
  TradeOrderApi::getMinChange(this, request, [this, code](const api::JsonValue& data) {
    // A reply for a stock the form no longer shows changes nothing.
    if (code != innerCode() || code.isEmpty()) return;
    // Data that does not parse leaves the form as it is; for a buy that means the zeros set above
    // stay.
    if (auto rules = MinChangeModel::fromJson(data)) rulesArrived(*rules, false);
  });
}

// The caller has to make sure there is a stock, since the id is read without a check. The reply
// goes in with onlySellable set, so a position push does not overwrite a quantity or price being
// typed.
void OrderFormLogic::updateAvailableCount() {
  const QString code = innerCode();
  ReqMinChange request;
  request.id = QString::number(state_->stockInfo->id);
  TradeOrderApi::getMinChange(this, request, [this, code](const api::JsonValue& data) {
    if (code != innerCode()) return;
    if (auto rules = MinChangeModel::fromJson(data)) rulesArrived(*rules, true);
  });
}

// No position is reported as nothing rather than 0, and the choice of what that means is left to
// SellManager::sellable().
std::optional<qint64> OrderFormLogic::positionAvailable() const {
  const MainState* main = mainState();
  const auto* position = main ? main->positionList.find(innerCode()) : nullptr;
  if (!position || !*position) return std::nullopt;
  return (*position)->availableCount;
}

// Takes in a rules reply. For a sell, the sellable quantity has to be worked out first, because
// the proposed quantity depends on it; an onlySellable call stops there. The rate is set before
// configureStockInfo(), whose recalculation uses it.
void OrderFormLogic::rulesArrived(const MinChangeModel& rules, bool onlySellable) {
  OrderFormState& s = *state_;
  // Besides holding the rules, a set changeModel is the sign that they have arrived:
  // ratesChanged() and switchPartIndex() do nothing with figures before that.
  s.changeModel = rules;
  s.currency = rules.currency;
  if (!isBuy()) {
    s.lendingCount = rules.kynum;
    s.availableCount = SellManager::sellable(positionAvailable(), s.lendingCount, lendingUser());
    if (onlySellable) {
      update();
      return;
    }
  }
  const qint64 quantity = isBuy() ? rules.minValue : SellManager::defaultQuantity(s.availableCount, rules);
  s.tradeNumVC.setText(AppTool::formatMoney(quantity));
  // The reply gives a fraction and the form keeps percent: 0.5 becomes 50.
  if (isBuy()) s.marginRatio = rules.rate * 100;
  s.isWarn = rules.qifiState != 0;
  // No shortcut is marked, since the quantity just proposed did not come from one.
  s.partIndex = -1;
  s.rate = OrderRules::rateToHkd(s.currency, isBuy(), startupRates());
  configureStockInfo();
}

// Every tick is merged before anything is shown. In a full form this sets the price fields as the
// rules' reply does, so the order in which the two replies come does not matter.
void OrderFormLogic::quoteArrived(const QList<TickInfo>& ticks) {
  if (!state_->stockInfo) return;
  for (const TickInfo& tick : ticks) StockQuoteMerge::mergeTick(*state_->stockInfo, tick);
  // The quick forms take the price from the rules' reply only.
  if (isQuick()) {
    update();
  } else {
    configureStockInfo();
  }
}

// Brings the fields in line with the stock. The digits come first because the price texts and the
// rival prices are formatted with them, and the recalculation comes last because it reads the
// price field.
void OrderFormLogic::configureStockInfo() {
  OrderFormState& s = *state_;
  const StockInfo* stock = s.stockInfo.get();
  if (!stock) return;
  // A stockType of 6 wins over the market: a type 3 stock with it gets 3 digits where other type 3
  // stocks get 2. Everything else has 3.
  s.digitInt = stock->stockType.value_or(0) == 6 ? 3 : stock->type == 3 ? 2 : 3;
  const double last = stock->lastPrice.toDouble();
  // An empty or unreadable last price converts to 0 and counts as no price: a full form then
  // clears both price fields, a quick form keeps what they hold.
  if (last != 0) {
    s.tradePriceVC.setText(fixed(last, s.digitInt));
    s.triggerPriceVC.setText(fixed(last, s.digitInt));
  } else if (!isQuick()) {
    s.tradePriceVC.clear();
    s.triggerPriceVC.clear();
  }
  // The prices a buy meets are the asks, those a sell meets the bids.
  std::tie(s.rivalPrice1, s.rivalPrice2) =
      OrderRules::rivalPrices(isBuy() ? stock->askPrices : stock->bidPrices, last, s.digitInt);
  // The name replaces the text typed for the search, and showCode lets the view put the code with
  // it. codeAndNameChange() takes the code away at the next edit.
  s.stockCodeVC.setText(stock->name);
  s.showCode = true;
  s.codeFocusNode.unfocus();
  recalculate();
}

// Only the display changes: stockInfo stays the form's stock until another one is picked.
void OrderFormLogic::codeAndNameChange() {
  state_->showCode = false;
  update();
}

// Kept for handleKey(), where Enter picks the first hit.
void OrderFormLogic::setSearchList(QList<std::shared_ptr<StockInfo>> hits) { state_->searchList = std::move(hits); }

// ---- Figures ------------------------------------------------------------------------------

void OrderFormLogic::recalculate() {
  // For a sell the estimate is price times quantity times rate: 10.5 × 200 = 2100, at a rate of
  // 1.1 shown as 2310 HKD. An empty quantity counts as 0, while a missing rate leaves the estimate
  // unknown.
  OrderFormState& s = *state_;
  if (isBuy()) {
    calculateCanBuyCount();
    return;
  }
  const double price = OrderRules::priceOf(s.tradePriceVC.text(), s.digitInt);
  const double amount = price * double(OrderRules::quantity(s.tradeNumVC.text()).value_or(0));
  s.estimateAmount = s.rate ? std::optional<double>(amount * *s.rate) : std::nullopt;
  update();
}

// The rate is looked up on each run, not taken from the last one, so an edit made after the rates
// changed already uses the new table.
void OrderFormLogic::calculateCanBuyCount() {
  OrderFormState& s = *state_;
  s.rate = OrderRules::rateToHkd(s.currency, true, startupRates());
  const std::optional<double> available = availableHkd();
  if (!s.rate || !available) {
    // Nothing is bought at a made-up rate: the figures stay unknown and the
    // checks refuse.
    s.canBuyCount.reset();
    s.marginAmount.reset();
    update();
    return;
  }
  // When no count can be given, the last one stays; only a count left unknown by a missing rate
  // falls back to 0, so that it does not go on showing as unknown once the rate is there.
  if (const std::optional<qint64> count = BuyManager::canBuyCount(s.figures(), *available, *s.rate)) {
    s.canBuyCount = *count;
  } else if (!s.canBuyCount) {
    s.canBuyCount = 0;
  }
  s.marginAmount = s.tradePriceVC.text().isEmpty() ? 0 : BuyManager::marginAmount(s.figures(), *s.rate, s.marginRatio);
  update();
}

void OrderFormLogic::ratesChanged() {
  OrderFormState& s = *state_;
  // Before the rules the currency, and with it the rate, is not known.
  if (!s.changeModel) return;
  // The figures shown were valued at the old table: a rate that came back
  // shows them, one that went shows "--", without an edit.
  s.rate = OrderRules::rateToHkd(s.currency, isBuy(), startupRates());
  // The rate has to be renewed before this call: the sell branch of recalculate() uses the stored
  // one, while the buy branch looks it up itself.
  recalculate();
}

std::optional<qint64> OrderFormLogic::maximum() const {
  return isBuy() ? state_->canBuyCount : std::optional<qint64>(state_->availableCount);
}

// The decimals go when the ratio, cut to two places, equals its whole part: 50.001 gives "50%",
// 12.5 gives "12.50%".
QString OrderFormLogic::marginRatioText() const {
  const double ratio = state_->marginRatio;
  const bool whole = AppTool::doubleToDouble(ratio, 2) == std::floor(ratio);
  return (whole ? QString::number(qint64(std::floor(ratio))) : fixed(ratio, 2)) + QLatin1Char('%');
}

// ---- Fields ------------------------------------------------------------------------------

void OrderFormLogic::priceChanged() { recalculate(); }

// The trigger price enters none of the figures, so a redraw is enough.
void OrderFormLogic::triggerPriceChanged() { update(); }

// The text is read as a quantity and written back formatted; a text that holds no quantity empties
// the field, and the figures then count it as 0.
void OrderFormLogic::numberChange(const QString& text) {
  const std::optional<qint64> quantity = OrderRules::quantity(text);
  state_->tradeNumVC.setText(quantity ? AppTool::formatMoney(*quantity) : QString());
  recalculate();
}

// Shared end of both steppers. A refusal and a step are independent: a refusal alone leaves the
// field untouched, and a step may bring a message of its own with its new value. Giving the caret
// position twice sets it without selecting text.
void OrderFormLogic::applyStep(const std::optional<StepResult>& step, const OrderVerdict& refusal,
                               platform::TextController& field) {
  if (refusal) toastRefusal(*refusal);
  if (!step) return;
  if (step->toast) toastRefusal(*step->toast);
  const int caret = step->caretAtStart ? 0 : int(step->text.size());
  field.setValue(step->text, caret, caret);
  recalculate();
}

void OrderFormLogic::pricePlusOrReduce(bool up) {
  OrderVerdict refusal;
  const std::optional<StepResult> step = OrderRules::priceStep(state_->figures(), up, &refusal);
  applyStep(step, refusal, state_->tradePriceVC);
}

// A sell step gets what can be sold beside the figures; a buy step works from the figures alone.
void OrderFormLogic::numberPlusOrReduce(bool up) {
  OrderVerdict refusal;
  const std::optional<StepResult> step = isBuy()
                                             ? BuyManager::numberStep(state_->figures(), up, &refusal)
                                             : SellManager::numberStep(state_->figures(), state_->availableCount, up, &refusal);
  applyStep(step, refusal, state_->tradeNumVC);
}

// Fills in a part of the maximum and moves the focus to that shortcut, which the Tab chain relies
// on. The index has to name one of partFocusNodes. Each early return leaves quantity, mark and
// focus as they were, so Tab then stays where it is.
void OrderFormLogic::switchPartIndex(int index) {
  OrderFormState& s = *state_;
  if (!s.changeModel) {
    toastRefusal({QStringLiteral("请选择股票"), {}});
    return;
  }
  if (!isBuy() && s.availableCount == 0) return;
  // Nothing comes back only for a buy whose rate or principal is unknown; a part of it cannot be
  // worked out, so the user is told why.
  const std::optional<qint64> base = maximum();
  if (!base) {
    toastRefusal(*OrderRules::rateUnknown());
    return;
  }
  s.tradeNumVC.setText(AppTool::formatMoney(OrderRules::partOf(*base, index, s.changeModel->handsNum)));
  s.partIndex = index;
  s.partFocusNodes[index].requestFocus();
  recalculate();
}

void OrderFormLogic::priceTapped(const QString& price) {
  state_->tradePriceVC.setText(price);
  recalculate();
}

// ---- Order kinds and window ----------------------------------------------------------------

void OrderFormLogic::initStartAndEndTime(int type) {
  // The window is worked out from clock_, so a fixed clock fixes it too. A list shorter than two
  // leaves the missing time empty.
  const QStringList window = AlgoTool(clock_).onInitTimeArea(type);
  state_->startTime = window.value(0);
  state_->endTime = window.value(1);
}

// The reply is only stored, with no redraw: ticket() copies it when the order is submitted.
void OrderFormLogic::queryAlgoTimeConfigure() {
  TradeOrderApi::queryAlgoTimeConfigure(this, [this](const RespAlgoTimeConfigure& reply) {
    state_->algoTimeInfo = reply.data;
  });
}

// The choices under the old kind do not carry over: price type, rival level and condition go back
// to their first entries and the window to the stock's default.
void OrderFormLogic::selectTradeType(int index) {
  OrderFormState& s = *state_;
  s.typeIndex = index;
  s.priceIndex = 0;
  s.marketIndex = 0;
  s.conditionIndex = 0;
  initStartAndEndTime(stockType());
  queryAlgoTimeConfigure();
  recalculate();
}

void OrderFormLogic::selectPriceType(int index) {
  state_->priceIndex = index;
  update();
}

void OrderFormLogic::selectMarketType(int index) {
  state_->marketIndex = index;
  update();
}

void OrderFormLogic::selectConditionType(int index) {
  state_->conditionIndex = index;
  update();
}

// The picker gives only a time; the date comes from the clock, and seconds are dropped, so
// 14:30:45 becomes 14:30:00.
void OrderFormLogic::setWindowTime(int which, const QTime& time) {
  const QString text = AlgoTool::dateString(QDateTime(clock_().date(), QTime(time.hour(), time.minute())));
  (which == 0 ? state_->startTime : state_->endTime) = text;
  update();
}

// The flag is read again first. The kind then goes back to the first entry, so a form whose
// algorithmic kinds were just switched off is not left on one of them. Prices and quantity stay.
void OrderFormLogic::algorithmSwitch() {
  initUserInfo();
  OrderFormState& s = *state_;
  s.typeIndex = 0;
  s.priceIndex = 0;
  s.marketIndex = 0;
  s.conditionIndex = 0;
  initStartAndEndTime(stockType());
  update();
}

// ---- Keyboard ------------------------------------------------------------------------------

bool OrderFormLogic::formHasFocus() const {
  const OrderFormState& s = *state_;
  for (const platform::FocusNode* node : {&s.rootFocusNode, &s.typeFocusNode, &s.codeFocusNode, &s.triggerFocusNode,
                                          &s.priceFocusNode, &s.numFocusNode, &s.submitFocusNode}) {
    if (node->hasFocus()) return true;
  }
  for (const platform::FocusNode& node : s.partFocusNodes)
    if (node.hasFocus()) return true;
  return false;
}

// Returns whether the key was used. Tab, Enter and the arrows count as used even where they change
// nothing.
bool OrderFormLogic::handleKey(int key) {
  OrderFormState& s = *state_;
  platform::FocusNode& home = isQuick() ? s.rootFocusNode : s.typeFocusNode;
  // The exchange stands first so that any key clears the flag: after Enter picks a stock, Up and
  // then Tab go to the stock field again, while Tab alone goes past it.
  const bool afterPick = std::exchange(tabAfterPick_, false) && home.hasFocus();
  switch (key) {
    case Qt::Key_Tab: {
      // The chain starts at the stock field: from the kind control of a full
      // form, and from a quick form itself, where Enter and the last
      // shortcut leave the focus. After Enter picked a stock there it goes
      // on past the stock field, which would only open its hits again.
      if (!afterPick && (s.typeFocusNode.hasFocus() || (isQuick() && s.rootFocusNode.hasFocus()))) {
        s.codeFocusNode.requestFocus();
      } else if (afterPick || s.codeFocusNode.hasFocus()) {
        // The next field has to be one that is shown: a trigger order has its trigger price first,
        // and an algorithmic order at a rival price (priceIndex 1) has no price row, so it goes
        // straight to the quantity.
        if (s.typeIndex == OrderRules::kTrigger) {
          s.triggerFocusNode.requestFocus();
        } else if (s.isAlgorithmic() && s.priceIndex == 1) {
          s.numFocusNode.requestFocus();
        } else {
          s.priceFocusNode.requestFocus();
        }
      } else if (s.triggerFocusNode.hasFocus()) {
        s.priceFocusNode.requestFocus();
      } else if (s.priceFocusNode.hasFocus()) {
        s.numFocusNode.requestFocus();
      } else if (s.numFocusNode.hasFocus()) {
        // Tab does more than move here: each shortcut it reaches also sets the quantity to that
        // part of the maximum.
        switchPartIndex(0);
      } else if (s.partFocusNodes[3].hasFocus()) {
        // Tab on the last shortcut submits. The focus goes home before that, so a further Tab
        // starts the chain again and does not submit twice.
        home.requestFocus();
        submit();
      } else {
        for (int i = 0; i < 3; ++i) {
          if (!s.partFocusNodes[i].hasFocus()) continue;
          switchPartIndex(i + 1);
          // Needed because switchPartIndex() has just focused shortcut i + 1: without it the next
          // round would find that one focused and run on to the last.
          break;
        }
      }
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (s.codeFocusNode.hasFocus()) {
        if (!s.searchList.isEmpty()) {
          getStockData(s.searchList.first());
          // Set only after a real pick. Enter with no hits just leaves the stock field, and the
          // next Tab leads back into it.
          tabAfterPick_ = true;
        }
      } else {
        submit();
      }
      home.requestFocus();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // At most one of the two fields has the focus, so one press makes one step; elsewhere the
      // arrows do nothing.
      if (s.numFocusNode.hasFocus()) numberPlusOrReduce(key == Qt::Key_Up);
      if (s.priceFocusNode.hasFocus()) pricePlusOrReduce(key == Qt::Key_Up);
      return true;
    default:
      return false;
  }
}

// ---- Submit --------------------------------------------------------------------------------

bool OrderFormLogic::lendingUser() const { return state_->dbUser && state_->dbUser->rqstate.value_or(0) == 1; }

// A snapshot: edits made while the order is being confirmed do not reach it. The stock is the
// exception, a shared object whose quote goes on being updated.
OrderTicket OrderFormLogic::ticket() const {
  const OrderFormState& s = *state_;
  OrderTicket t;
  t.buy = isBuy();
  t.quick = isQuick();
  t.stock = s.stockInfo;
  t.figures = s.figures();
  t.maximum = maximum();
  t.lendingUser = lendingUser();
  t.sideColor = sideColor();
  t.amountLine = getEndPopPrice();
  t.typeIndex = s.typeIndex;
  t.typeName = s.typeList.value(s.typeIndex);
  t.rivalLevelKey = s.marketList.value(s.marketIndex);
  t.conditionKey = s.conditionList.value(s.conditionIndex);
  t.conditionIndex = s.conditionIndex;
  t.triggerPriceText = s.triggerPriceVC.text();
  t.startTime = s.startTime;
  t.endTime = s.endTime;
  t.stockType = stockType();
  t.algoTimeInfo = s.algoTimeInfo;
  t.clock = clock_;
  return t;
}

void OrderFormLogic::submit() {
  // One order at a time: a second click, Enter or Tab while the first is
  // being confirmed or awaits its reply does nothing.
  if (submission_) return;
  auto* submission = new OrderSubmission(ticket(), this);
  // Recorded and connected before start(), so the guard above already holds and a finish raised
  // inside start() is not missed.
  submission_ = submission;
  connect(submission, &OrderSubmission::finished, this,
          [this, submission](bool placed) { submissionFinished(submission, placed); });
  submission->start();
}

void OrderFormLogic::submissionFinished(OrderSubmission* submission, bool placed) {
  if (submission_ == submission) submission_ = nullptr;
  // This runs inside the submission's own signal, so it is deleted later, not at once; that also
  // keeps its ticket readable below.
  submission->deleteLater();
  // An order for a stock the form has left since clears nothing.
  if (placed && submission->ticket().stock && submission->ticket().stock->innerCode == innerCode()) cleanData();
}

QColor OrderFormLogic::sideColor() const { return TdFixedColors::of(isBuy() ? kBuyColor : kSellColor); }

QString OrderFormLogic::getEndPopPrice() const {
  return OrderRules::amountLine(state_->figures(), state_->currency, state_->rate);
}

// The maximum and the sellable quantity go to 0, not to unknown, and stay there until new rules, a
// recalculation or, for a sell, a position push sets them again.
void OrderFormLogic::cleanData() {
  OrderFormState& s = *state_;
  s.tradeNumVC.clear();
  s.tradePriceVC.clear();
  s.triggerPriceVC.clear();
  s.partIndex = -1;
  s.canBuyCount = 0;
  s.marginAmount = 0;
  // The quick buy form forgets the margin ratio with the maximum: both come
  // back with the next rules of the stock.
  if (isQuick() && isBuy()) s.marginRatio = 0;
  s.availableCount = 0;
  s.estimateAmount = 0;
  s.priceIndex = 0;
  s.marketIndex = 0;
  s.conditionIndex = 0;
  update();
}
