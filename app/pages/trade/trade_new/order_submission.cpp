/*
 * Carries one order from submit to outcome, working on a ticket, a copy of the form's figures that
 * it owns. Control runs through the freeze check, a fresh look at the trading state, the buy or
 * sell rules, a confirmation dialog and then the send, over the socket for limit orders and
 * through the trade API for algorithmic ones. The steps are asynchronous and share two flags:
 * sending_ tells a confirmed dialog from one merely closed, and finished_ makes the first outcome
 * the only one reported. An object serves a single submission, so a new attempt needs a new one.
 */
#include "pages/trade/trade_new/order_submission.h"

#include "common/tool/app_tool.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/algo/view/algo_order.h"
#include "pages/trade/algo/view/order_num_warn.h"
#include "pages/trade/trade_new/manager/buy_manager.h"
#include "pages/trade/trade_new/manager/sell_manager.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/market_api.h"
#include "services/api/trade_order_api.h"
#include "services/bean/req_socket_order.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/loading.h"
#include "utils/session/session.h"
#include "utils/socket/socket_manager.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/trade_confirm_buy_sell.h"

namespace {

constexpr int kOrderFormOrder = 5;
constexpr int kLimitPriceType = 2;
// Indexed by the ticket's conditionIndex, so the order must match conditionList in OrderFormState:
// index 1 is "大于等于" there and ">=" here.
const QStringList kConditions{QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<=")};

}  // namespace

void toastRefusal(const OrderRefusal& refusal) {
  TdDialogLayer::toast(refusal.args.isEmpty() ? translate(refusal.key) : translate(refusal.key, refusal.args));
}

OrderSubmission::OrderSubmission(OrderTicket ticket, QObject* parent) : QObject(parent), ticket_(std::move(ticket)) {
  // A caller may supply its own clock; otherwise the algorithmic window is judged against the
  // local time at the moment of the check, not at the moment the ticket was made.
  if (!ticket_.clock) ticket_.clock = [] { return QDateTime::currentDateTime(); };
}

OrderSubmission::~OrderSubmission() = default;

// Reports the outcome once; later calls do nothing. Each path here returns right after calling it
// without touching the object again, and new code should keep to that, since a receiver of the
// signal may dispose of the submission.
void OrderSubmission::finish(bool placed) {
  if (finished_) return;
  finished_ = true;
  emit finished(placed);
}

// Repeated calls are ignored, so a double click on the same submission cannot start a second chain
// of checks and dialogs.
void OrderSubmission::start() {
  if (started_) return;
  started_ = true;
  // The guard runs at every submit, the quick forms' included: a dialog
  // opened before the account was frozen must not order after it.
  AppTool::isAccountFreeze(this, [this](bool frozen) {
    if (frozen) {
      AppTool::showFreezeTips();
      finish(false);
      return;
    }
    askTradingTime();
  });
}

// Refreshes the trading state in the ticket before judging. A failed or unreadable reply does not
// stop the order: the judgement then rests on the state the form already held.
void OrderSubmission::askTradingTime() {
  // Without rules the checks refuse before the time matters.
  if (!ticket_.stock || !ticket_.figures.rules) return judgeAndConfirm();
  TradeOrderApi::getMinChange2(this, ReqMinChange{.id = QString::number(ticket_.stock->id)},
                               [this](const BaseResponse& reply) {
                                 if (finished_) return;
                                 if (isBusinessOK(reply)) {
                                   if (auto fresh = MinChangeModel::fromJson(reply.data)) {
                                     // The rules are known to be there, because the request is
                                     // only made when the ticket has them.
                                     MinChangeModel& rules = *ticket_.figures.rules;
                                     // Only these two fields are taken over; the other rules stay
                                     // as they were when the ticket was filled in, so the order is
                                     // judged by the same figures the form used.
                                     rules.isTradeTime = fresh->isTradeTime;
                                     rules.qifiState = fresh->qifiState;
                                   }
                                 }
                                 judgeAndConfirm();
                               });
}

void OrderSubmission::judgeAndConfirm() {
  if (!judge()) {
    finish(false);
    return;
  }
  if (ticket_.isAlgorithmic()) {
    confirmAlgorithmic();
  } else {
    confirmLimit();
  }
}

// An empty verdict means the order passes; otherwise the verdict holds the refusal, which is shown
// here, so the caller only has to end the submission. An unknown maximum reaches the buy rules as
// unknown, but counts as 0 for a sale.
bool OrderSubmission::judge() const {
  const OrderVerdict verdict = ticket_.buy
                                   ? BuyManager::buyOrderJudge(ticket_.figures, ticket_.maximum)
                                   : SellManager::sellOrderJudge(ticket_.figures, ticket_.maximum.value_or(0),
                                                                 ticket_.lendingUser);
  if (verdict) toastRefusal(*verdict);
  return !verdict;
}

// Fills the confirmation with the ticket's figures. The quantity is parsed once and captured by
// the callback, so the number sent is the number the user was shown.
void OrderSubmission::confirmLimit() {
  const OrderTicket& t = ticket_;
  const qint64 quantity = OrderRules::quantity(t.figures.numText).value_or(0);
  TradeOrderModel model;
  model.id = t.stock ? t.stock->name : QString();
  model.bankUser = t.stock ? t.stock->code : QStringLiteral("0");
  model.bankAccount = t.figures.priceText;
  // The quick buy form writes the quantity without separators.
  const QString shares = t.quick && t.buy ? QString::number(quantity) : AppTool::formatMoney(quantity);
  model.bankName = OrderRules::sharesText(shares, translate(QStringLiteral("股")));
  model.swiftCode = t.amountLine;
  // The dialog may outlive the submission (a quick dialog closed under it).
  awaitConfirmation(TradeConfirm::open(model, TradeConfirm::sideText(t.buy), t.sideColor,
                                       [self = QPointer(this), quantity] {
                                         if (self) self->sendLimit(quantity);
                                       }));
}

// Ties the submission to the life of its dialog. With no dialog there is nothing to wait for, and
// the submission ends at once as not placed.
void OrderSubmission::awaitConfirmation(QWidget* dialog) {
  confirmation_ = dialog;
  if (!dialog) {
    finish(false);
    return;
  }
  // Closed without sending: the form may submit again.
  connect(dialog, &QObject::destroyed, this, [this] {
    // Both send paths set sending_ as they begin, so a dialog destroyed after confirmation leaves
    // the outcome to the server's reply.
    if (!sending_) finish(false);
  });
}

// Adds the checks that only algorithmic orders need, after judge() has passed the common ones:
// first the time window and trigger price, then whether the quantity can be split into sub-orders
// over that window. Either failure ends the submission before a dialog opens.
void OrderSubmission::confirmAlgorithmic() {
  const OrderTicket& t = ticket_;
  const OrderVerdict window =
      OrderRules::algoWindowJudge(t.typeIndex, t.triggerPriceText, t.startTime, t.endTime, t.stockType, t.clock());
  if (window) {
    toastRefusal(*window);
    finish(false);
    return;
  }
  const qint64 quantity = OrderRules::quantity(t.figures.numText).value_or(0);
  if (!AlgoTool::getTWapSubOrdersNum(t.algoTimeInfo, t.endTime, t.startTime, t.stockType, quantity, t.typeIndex)) {
    TradeNumWarn::open(AlgoTool::subOrderLimit(t.algoTimeInfo, t.typeIndex));
    finish(false);
    return;
  }
  AlgoDialogModel model;
  model.algoType = t.typeIndex;
  model.algoName = t.typeName;
  model.stockName = t.stock ? t.stock->name : QString();
  model.stockCode = t.stock ? t.stock->code : QString();
  model.sideText = TradeConfirm::sideText(t.buy);
  // At market price there is no typed price to show, so the chosen rival level stands in its
  // place.
  model.priceText = t.figures.priceIndex == 1 ? translate(t.rivalLevelKey) : t.figures.priceText;
  model.numText = OrderRules::sharesText(AppTool::formatMoney(quantity), translate(QStringLiteral("股")));
  model.amountText = t.amountLine;
  if (t.typeIndex == OrderRules::kTrigger) {
    model.conditionText = translate(t.conditionKey);
    model.triggerPriceText = t.triggerPriceText;
  }
  awaitConfirmation(AlgoOrderDialog::open(model, t.sideColor, [self = QPointer(this), quantity] {
    if (self) self->sendAlgorithmic(quantity);
  }));
}

// Common start of both send paths; on false the submission has already finished and the caller
// must just return. The stock is tested before the loading indicator appears, so this early exit
// has none to dismiss.
bool OrderSubmission::startSending() {
  sending_ = true;
  if (!ticket_.stock) {
    finish(false);
    return false;
  }
  Loading::show();
  return true;
}

void OrderSubmission::sendLimit(qint64 quantity) {
  // Closing the confirmation no longer ends the submission.
  sending_ = true;
  if (confirmation_) TdDialogLayer::close(confirmation_);
  if (!startSending()) return;
  const OrderTicket& t = ticket_;
  const qint64 userId = Session::credentials().uid();
  trade_socket::StockOrderInfo order;
  order.stockId = t.stock->id;
  order.qty = int(quantity);
  order.price = OrderRules::priceOf(t.figures.priceText, t.figures.digitInt);
  order.userId = userId;
  // 1 is a buy and 2 a sale.
  order.direction = t.buy ? 1 : 2;
  order.operatorNo = userId;
  order.priceType = kLimitPriceType;
  order.orderType = kOrderFormOrder;
  addStockOptional();
  SocketManager::getInstance().sendMessage(StockOrderSendData(order), this,
                                           [this](const OrderReply& reply) { limitReplied(reply); });
}

// Ends the wait begun in startSending(). The loading indicator is dismissed before the reply is
// examined, so that every outcome below clears it. Only an errorCode of 0 counts as placed.
void OrderSubmission::limitReplied(const OrderReply& reply) {
  if (finished_) return;
  Loading::dismiss();
  if (!reply.readable) {
    finish(false);
    return;
  }
  if (reply.errorCode != 0) {
    TdDialogLayer::toast(reply.errorMsg);
    finish(false);
    return;
  }
  TdDialogLayer::toast(translate(QStringLiteral("委托请求成功")));
  finish(true);
}

// Sends the confirmed order through the trade API. Unlike a limit order, success and failure
// arrive in separate callbacks, and each must dismiss the loading indicator and finish the
// submission.
void OrderSubmission::sendAlgorithmic(qint64 quantity) {
  if (!startSending()) return;
  const OrderTicket& t = ticket_;
  AlgoOrderModel model;
  model.algoType = t.typeIndex;
  model.name = QString::number(t.stock->id);
  model.startTime = t.startTime;
  model.endTime = t.endTime;
  // The form counts from 0 and the request from 1: limit price 0 becomes 1, market price 1 becomes
  // 2.
  model.priceType = t.figures.priceIndex + 1;
  // The price field has two meanings. With priceIndex 0 it is the typed price; at market price it
  // is the rival level, so marketIndex 0 sends "1" and marketIndex 1 sends "2".
  model.price = t.figures.priceIndex == 0     ? t.figures.priceText
                : t.figures.marketIndex != 0 ? QStringLiteral("2")
                                             : QStringLiteral("1");
  model.num = QString::number(quantity);
  model.tradeType = t.buy ? AlgoOrderModel::kBuy : AlgoOrderModel::kSell;
  // The condition and its price are filled in for the trigger kind alone; other kinds leave the
  // model's defaults.
  if (t.typeIndex == OrderRules::kTrigger) {
    model.trigger = kConditions.value(t.conditionIndex);
    model.triggerPrice = t.triggerPriceText;
  }
  TradeOrderApi::algoOrderTrade(
      this, model,
      [this](const api::JsonValue&) {
        if (finished_) return;
        Loading::dismiss();
        TdDialogLayer::toast(translate(QStringLiteral("算法单提交成功！")));
        addStockOptional();
        eventbus().fire(EventAlgoListRefresh{});
        finish(true);
      },
      [this](const QString& msg) {
        if (finished_) return;
        Loading::dismiss();
        TdDialogLayer::toast(msg);
        finish(false);
      });
}

// Puts the ordered stock on the watchlist unless it is already there. It does nothing when no
// OptionalLogic is registered. Limit orders call it as they are sent, algorithmic ones only once
// accepted.
void OrderSubmission::addStockOptional() const {
  const StockInfo* stock = ticket_.stock.get();
  QPointer<OptionalLogic> optional = platform::Get::tryFind<OptionalLogic>();
  if (!stock || !optional || optional->isOptional(stock->innerCode)) return;
  ReqAddOptional request;
  request.types = 3;
  request.id = QString::number(stock->id);
  // The watchlist hears the answer, however soon the submission ends.
  MarketApi::addStockOptional(optional, request, [optional](const BaseResponse&) {
    if (optional) optional->getOptionalList();
  });
}
