// The algorithmic orders (TWAP, VWAP, trigger) of the trading API: they are
// checked and kept here, and move whenever they are looked at, their child
// orders going through the same book as every other order.
#include "algo_orders.h"

#include <cmath>

#include "price_model.h"
#include "trading_api.h"

namespace sandbox {

namespace {

ApiReply failed(const QString& msg) { return businessError(kCodeFailed, msg); }

QString stamp(const QDateTime& at) {
  return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Gives 300 of 900 as "33.33%"; a `whole` of zero or less gives "0.00%" instead of dividing.
QString percent(qint64 part, qint64 whole) {
  if (whole <= 0) return QStringLiteral("0.00%");
  return QString::number(100.0 * double(part) / double(whole), 'f', 2) + QLatin1Char('%');
}

// "HH:mm:ss", "HH:mm" (today) or "yyyy-MM-dd HH:mm:ss".
QDateTime timeOf(const QString& text, const QDateTime& now) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  // The order forms send "yyyy-MM-dd HH:mm".
  for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
    const QDateTime full = QDateTime::fromString(t, QString::fromLatin1(format));
    if (full.isValid()) return full;
  }
  // A bare time lands on the date of `now`: "09:30" read at 14:00 is a moment already past, not
  // tomorrow's.
  for (const char* format : {"HH:mm:ss", "HH:mm"}) {
    const QTime time = QTime::fromString(t, QString::fromLatin1(format));
    if (time.isValid()) return QDateTime(now.date(), time);
  }
  return {};
}

}  // namespace

// Places one child order and writes the result into `algo`: success adds the order number and the
// quantity, a refusal ends the whole algorithmic order. An unknown instrument or a quantity of
// zero or less leaves `algo` as it was.
void TradingApi::sendChild(AlgoOrder& algo, qint64 quantity, const QDateTime& now) {
  const Instrument* instrument = market_.byId(algo.instrumentId);
  if (!instrument || quantity <= 0) return;
  const Quote quote = quoteAt(*instrument, now);
  double price = quote.last;
  int priceType = algo.priceType;
  // The test is on the text: "1" picks a price level, while "1.00" is a limit price. Market orders
  // pass the last price along.
  if (priceType == 1) {
    if (algo.price == QLatin1String("1") || algo.price == QLatin1String("2")) {
      // The rival price: the first or second level on the other side.
      const std::size_t level = algo.price == QLatin1String("1") ? 0 : 1;
      // A buy looks at the asks, a sell at the bids. When the side is too short, say one ask and
      // level "2", the last price stands.
      const std::vector<double>& side = algo.tradeType == 1 ? quote.askPrices : quote.bidPrices;
      if (side.size() > level) price = side[level];
    } else {
      price = algo.price.toDouble();
    }
  }
  // sendingAlgo_ holds this order's id only while place() runs and is back to 0 before the outcome
  // is judged, so neither way out leaves it set.
  sendingAlgo_ = algo.id;
  const BookOutcome outcome =
      book_.place(algo.userId, unitOf(algo.userId), algo.instrumentId, algo.tradeType, priceType, 1, price, quantity);
  sendingAlgo_ = 0;
  if (!outcome.ok) {
    algo.conclude(true, outcome.message);
    return;
  }
  algo.childOrders.append(outcome.orderNo);
  // Counts what was placed, not what was filled; algoRow() gets the fills from the book.
  algo.sent += quantity;
  // Running once a child order is out; finished once the whole quantity is.
  if (algo.sent >= algo.quantity)
    algo.conclude(false, QString());
  else
    algo.status = AlgoOrder::kRunning;
}

// No timer drives the orders: the listing, stop and submit calls run this for their own user, and
// it catches up on whatever fell due since the last look, at the quotes of `now`.
void TradingApi::advance(qint64 userId, const QDateTime& now) {
  for (AlgoOrder& algo : algos_) {
    if (algo.userId != userId || !algo.live() || now < algo.start) continue;
    const Instrument* instrument = market_.byId(algo.instrumentId);
    if (!instrument) continue;
    if (algo.algoType == 3) {
      if (now > algo.end) {
        algo.conclude(true, QStringLiteral("未触发"));
        continue;
      }
      const double last = quoteAt(*instrument, now).last;
      const double target = algo.triggerPrice;
      const bool hit = (algo.trigger == QLatin1String(">") && last > target) ||
                       (algo.trigger == QLatin1String(">=") && last >= target) ||
                       (algo.trigger == QLatin1String("<") && last < target) ||
                       (algo.trigger == QLatin1String("<=") && last <= target);
      // The whole quantity goes in one child, so a trigger order ends here, either finished or
      // refused.
      if (hit) sendChild(algo, algo.quantity, now);
      continue;
    }
    // TWAP and VWAP: one slice every kSliceSeconds from the start, the rest
    // at the end of the window.
    const qint64 window = std::max<qint64>(1, algo.start.secsTo(algo.end));
    const int slices = int(std::max<qint64>(1, window / kSliceSeconds));
    const qint64 lots = algo.quantity / instrument->lot;
    // Slices are whole lots, rounded down: 1000 shares in lots of 100 over 3 slices go as 300, 300
    // and a last 400. With fewer lots than slices, one lot goes at a time and the order finishes
    // early.
    const qint64 slice = std::max<qint64>(1, lots / slices) * instrument->lot;
    // The added 1 counts the slice due at the start itself: two and a half intervals in, 3 slices
    // are due. From the end on, all of them are.
    const int due = now >= algo.end ? slices : std::min<int>(slices, int(algo.start.secsTo(now) / kSliceSeconds) + 1);
    while (algo.live() && algo.slicesSent < due) {
      // Counted before sending, so the comparison with `slices` below recognises the last slice,
      // which takes the remainder.
      ++algo.slicesSent;
      const qint64 left = algo.quantity - algo.sent;
      sendChild(algo, algo.slicesSent == slices ? left : std::min(slice, left), now);
    }
  }
}

Json TradingApi::algoRow(const AlgoOrder& algo, const ApiRequest& request) const {
  const Instrument* instrument = market_.byId(algo.instrumentId);
  qint64 filled = 0;
  for (qint64 orderNo : algo.childOrders) {
    const std::optional<BookOrder> order = book_.order(algo.userId, orderNo);
    if (order) filled += order->filledQuantity;
  }
  static const char* const kNames[] = {"", "TWAP", "VWAP", "Trigger"};
  QString statusName;
  switch (algo.status) {
    case AlgoOrder::kWaiting: statusName = request.say("待执行", "Waiting"); break;
    case AlgoOrder::kRunning: statusName = request.say("运行中", "Running"); break;
    // A refused or untriggered order also shows as stopped; its `mark` holds the reason.
    default: statusName = algo.stopped ? request.say("已终止", "Stopped") : request.say("已完成", "Finished"); break;
  }
  QString priceTypeName = request.say("市价", "Market");
  if (algo.priceType == 1)
    priceTypeName = algo.price == QLatin1String("1") || algo.price == QLatin1String("2") ? request.say("对手价", "Rival")
                                                                                          : request.say("限价", "Limit");
  Json row = Json::object();
  row["id"] = algo.id;
  row["uid"] = algo.id;
  row["algoName"] = kNames[algo.algoType];
  row["name"] = utf8(instrument ? instrument->name : QString());
  row["code"] = utf8(instrument ? instrument->code : QString());
  row["innerCode"] = utf8(instrument ? instrument->innerCode : QString());
  row["price"] = utf8(algo.priceType == 2 ? request.say("市价", "Market") : algo.price);
  row["num"] = utf8(QString::number(algo.quantity));
  row["tradeType"] = algo.tradeType;
  row["tradeTypeName"] = utf8(algo.tradeType == 1 ? request.say("买", "Buy") : request.say("卖", "Sell"));
  row["startTime"] = utf8(stamp(algo.start));
  row["endTime"] = utf8(stamp(algo.end));
  // With 400 of 1000 sent and 100 filled, the two rates read "40.00%" and "10.00%".
  row["weiTuoRate"] = utf8(percent(algo.sent, algo.quantity));
  row["cengJiaoRate"] = utf8(percent(filled, algo.quantity));
  row["status"] = utf8(QString::number(algo.status));
  row["statusName"] = utf8(statusName);
  row["priceTypeName"] = utf8(priceTypeName);
  row["createTime"] = utf8(stamp(algo.createdAt));
  row["mark"] = utf8(algo.mark);
  if (algo.algoType == 3) {
    row["trigger_condition"] = utf8(algo.trigger);
    row["trigger_price"] = utf8(QString::number(algo.triggerPrice));
  } else {
    row["trigger_condition"] = nullptr;
    row["trigger_price"] = nullptr;
  }
  return row;
}

ApiReply TradingApi::algoOrders(const ApiRequest& request, Session& session) {
  funds_.ensureSeeded(session.userId);
  const QDateTime now = QDateTime::currentDateTime();
  advance(session.userId, now);
  // A missing or unreadable type becomes 0, which lists all types.
  const qint64 kind = request.integer("algoType").value_or(0);
  Json rows = Json::array();
  for (auto it = algos_.crbegin(); it != algos_.crend(); ++it) {
    if (it->userId != session.userId || (kind != 0 && it->algoType != kind)) continue;
    rows.push_back(algoRow(*it, request));
  }
  return businessOk(rows, request.say("成功", "success"));
}

ApiReply TradingApi::algoStop(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  const auto stopType = request.integer("stopType");
  if (!id || (stopType != 1 && stopType != 2)) return failed(request.say("参数错误", "Invalid request"));
  AlgoOrder* algo = nullptr;
  for (AlgoOrder& candidate : algos_)
    if (candidate.id == *id && candidate.userId == session.userId) algo = &candidate;
  if (!algo) return failed(request.say("算法单不存在", "No such algorithmic order"));
  // Slices already due go out before the stop, and that may itself end the order, hence the check
  // after it. advance() changes entries in place and adds none, so `algo` still points at its
  // entry.
  advance(session.userId, QDateTime::currentDateTime());
  if (!algo->live()) return failed(request.say("算法单已结束", "The algorithmic order has ended"));
  algo->conclude(true, request.say("用户终止", "Stopped by the user"));
  // Type 1 leaves the child orders in the book as they are; type 2 also cancels those in status 1
  // or 2.
  if (stopType == 2) {
    for (qint64 orderNo : algo->childOrders) {
      const std::optional<BookOrder> order = book_.order(session.userId, orderNo);
      if (order && (order->status == 1 || order->status == 2)) book_.cancel(session.userId, orderNo);
    }
  }
  return businessOk(nullptr, stopType == 2 ? request.say("终止并撤单成功", "Stopped and cancelled")
                                           : request.say("终止成功", "Stopped"));
}

// Fills a local order while checking the request and stores it only when every check has passed,
// so a refusal leaves no order behind and uses no id.
ApiReply TradingApi::algoTrade(const ApiRequest& request, Session& session) {
  funds_.ensureSeeded(session.userId);
  // A frozen account places nothing, algorithmic orders included.
  if (const User* user = accounts_.user(session.userId); user && user->state == 2)
    return failed(request.say("账户已冻结，不能下单", "The account is frozen"));
  const QDateTime now = QDateTime::currentDateTime();
  AlgoOrder algo;
  const auto algoType = request.integer("algoType");
  // The field called "name" carries the instrument's id.
  const auto instrumentId = request.integer("name");
  const auto priceType = request.integer("priceType");
  const auto tradeType = request.integer("tradeType");
  const auto quantity = request.integer("num");
  if (!algoType || *algoType < 1 || *algoType > 3 || !priceType || (*priceType != 1 && *priceType != 2) ||
      !tradeType || (*tradeType != 1 && *tradeType != 2))
    return failed(request.say("参数错误", "Invalid request"));
  const Instrument* instrument = instrumentId ? market_.byId(*instrumentId) : nullptr;
  if (!instrument || instrument->kind != Kind::Stock) return failed(request.say("证券不存在", "No such security"));
  if (!quantity || *quantity <= 0 || *quantity % instrument->lot != 0)
    return failed(request.say("委托数量必须为每手股数的整数倍", "The quantity must be a whole number of lots"));
  const qint64 limit = *algoType == 3 ? kTriggerLimit : kSliceLimit * 100;
  if (*quantity > limit) return failed(request.say("委托数量超过上限", "The quantity exceeds the limit"));
  // Kept as text because sendChild() tells price levels from limit prices by it.
  algo.price = request.text("price").trimmed();
  if (*priceType == 1) {
    // A limit price is held to the stock's price steps, as on the trade socket.
    bool ok = false;
    const double price = algo.price.toDouble(&ok);
    if (!ok || !limitPriceFault(*instrument, price).isEmpty())
      return failed(request.say("请输入正确的价格", "Please enter a valid price"));
  }
  if (*algoType == 3) {
    algo.trigger = request.text("trigger").trimmed();
    bool ok = false;
    algo.triggerPrice = request.text("triggerPrice").toDouble(&ok);
    const QStringList conditions{QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<=")};
    if (!conditions.contains(algo.trigger) || !ok || !std::isfinite(algo.triggerPrice) || algo.triggerPrice <= 0)
      return failed(request.say("请输入正确的触发条件", "Please enter a valid trigger"));
  }
  if (*tradeType == 2) {
    // A sell may use only shares that are held and not already promised: open
    // sell orders hold theirs in the book, running algorithmic sells what they
    // have still to send.
    qint64 available = 0;
    for (const BookPosition& position : book_.positions(session.userId))
      if (position.instrumentId == instrument->id) available = position.available;
    // With 1000 available and 300 still to be sent by earlier algorithmic sells, 700 may be sold
    // and 800 is refused.
    if (*quantity > available - unsentSells(session.userId, instrument->id))
      return failed(request.say("可卖数量不足", "Not enough shares to sell"));
  }
  algo.start = request.text("startTime").isEmpty() ? now : timeOf(request.text("startTime"), now);
  algo.end = request.text("endTime").isEmpty() ? algo.start.addSecs(30 * 60) : timeOf(request.text("endTime"), now);
  // A start in the past is accepted while the end lies ahead; the slices it has missed then go out
  // together at once.
  if (!algo.start.isValid() || !algo.end.isValid() || algo.end <= algo.start || algo.end <= now)
    return failed(request.say("请输入正确的时间", "Please enter a valid time window"));

  algo.id = nextAlgoId_++;
  algo.userId = session.userId;
  algo.algoType = int(*algoType);
  algo.instrumentId = instrument->id;
  algo.priceType = int(*priceType);
  algo.quantity = *quantity;
  algo.tradeType = int(*tradeType);
  algo.createdAt = now;
  // The list holds its own copy, and advance() works on that one; the local `algo` serves only for
  // its id from here.
  algos_.append(algo);
  // A window that has begun sends its first slice at once.
  advance(session.userId, now);
  Json data = Json::object();
  data["id"] = algo.id;
  // Submission succeeds even if the first child order was refused; the listing then shows the
  // reason.
  return businessOk(data, request.say("算法单提交成功", "Algorithmic order submitted"));
}

// Apart from the trigger interval, the values come from the constants that advance() and
// algoTrade() work with, sent as text.
ApiReply TradingApi::algoConfig(const ApiRequest& request, Session&) {
  Json data = Json::object();
  data["twaptime"] = utf8(QString::number(kSliceSeconds));
  data["vwaptime"] = utf8(QString::number(kSliceSeconds));
  data["triggertime"] = "5";
  data["twapNumLimit"] = utf8(QString::number(kSliceLimit));
  data["vwapNumLimit"] = utf8(QString::number(kSliceLimit));
  data["triggerNumLimit"] = utf8(QString::number(kTriggerLimit));
  return businessOk(data, request.say("成功", "success"));
}

}  // namespace sandbox
