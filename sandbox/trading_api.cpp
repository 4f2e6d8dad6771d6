/*
 * Answers the trading queries by combining the order book, the funds ledger and current quotes
 * into JSON rows. The user's funds are seeded before the book is read, so a first query already
 * finds an account. Day figures come from one calculation, holdingsToday(), which feeds both the
 * asset records and the position list so that the two agree. Algorithmic orders live here rather
 * than in the book: they mark orders as children and reserve shares through a callback the book
 * holds for this object's lifetime.
 */
#include "trading_api.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QSet>
#include <cmath>

#include "price_model.h"
#include "reference_lists.h"

namespace sandbox {

namespace {

// Maintenance margin of a position, as a fraction of its market value.
constexpr double kMarginRate = 0.3;

ApiReply failed(const QString& msg) { return businessError(kCodeFailed, msg); }

// Rounds to two decimals, halves away from zero. It is applied to output fields, while the sums
// behind them keep their full precision.
double cents(double amount) { return std::round(amount * 100.0) / 100.0; }

QString stamp(const QDateTime& at) {
  return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// A date filter "yyyy-MM-dd"; an empty or absent one does not filter.
bool withinDates(const QDateTime& at, const ApiRequest& request, const char* fromKey, const char* toKey) {
  // A text that is not such a date parses as invalid and sets no bound either. Both bounds are
  // inclusive and compare days only, so an order from the last minute of the end day is kept.
  const QDate from = QDate::fromString(request.text(fromKey), QStringLiteral("yyyy-MM-dd"));
  const QDate to = QDate::fromString(request.text(toKey), QStringLiteral("yyyy-MM-dd"));
  const QDate day = at.date();
  if (from.isValid() && day < from) return false;
  if (to.isValid() && day > to) return false;
  return true;
}

// Matches part of the code or the name, ignoring case; a blank filter passes everything.
bool matchesFilter(const QString& code, const QString& name, const QString& filter) {
  const QString wanted = filter.trimmed();
  return wanted.isEmpty() || code.contains(wanted, Qt::CaseInsensitive) || name.contains(wanted, Qt::CaseInsensitive);
}

QString directionText(const ApiRequest& request, int direction) {
  return direction == 1 ? request.say("买入", "Buy") : request.say("卖出", "Sell");
}

// The house's state codes: "1"-"4" and "6" pending, "7" filled, "8"/"9"
// cancelled, "5" refused.
QPair<QString, QString> stateOf(const BookOrder& order, const ApiRequest& request) {
  switch (order.status) {
    case 1: return {QStringLiteral("2"), request.say("已报", "Submitted")};
    case 2: return {QStringLiteral("6"), request.say("部分成交", "Partly filled")};
    case 3: return {QStringLiteral("7"), request.say("已成交", "Filled")};
    // A cancelled order is told apart by its fills: 300 of 1000 filled gives "9", none filled
    // gives "8".
    case 4:
      return order.filledQuantity > 0 ? QPair{QStringLiteral("9"), request.say("部成部撤", "Partly cancelled")}
                                      : QPair{QStringLiteral("8"), request.say("已撤单", "Cancelled")};
    default: return {QStringLiteral("5"), request.say("废单", "Rejected")};
  }
}

}  // namespace

// Only CNY changes; other currencies are held in cash under their own name.
QString cashCurrencyOf(const QString& instrumentCurrency) {
  if (instrumentCurrency == QLatin1String("CNY")) return QStringLiteral("CNH");
  return instrumentCurrency;
}

TradingApi::TradingApi(const Market& market, Accounts& accounts, TradeBook& book, FundsApi& funds, Uploads& uploads)
    : market_(market), accounts_(accounts), book_(book), funds_(funds), uploads_(uploads) {
  // Shares a running algorithmic sell has still to send are promised: no other
  // sell may use them.
  book_.setReservedShares([this](qint64 userId, qint64 instrumentId) { return unsentSells(userId, instrumentId); });
}

// The callback captures this object, so it is taken out of the book before the object goes.
TradingApi::~TradingApi() { book_.setReservedShares({}); }

// Adds up what the user's live algorithmic sells of this instrument have not sent: 1000 wanted and
// 300 sent reserves 700. The algorithm named by sendingAlgo_ is left out, as its own remainder
// would otherwise count against the sell it is placing. One that has sent more than it wanted
// counts as 0.
qint64 TradingApi::unsentSells(qint64 userId, qint64 instrumentId) const {
  qint64 unsent = 0;
  for (const AlgoOrder& algo : algos_)
    if (algo.userId == userId && algo.instrumentId == instrumentId && algo.tradeType == 2 && algo.live() &&
        algo.id != sendingAlgo_)
      unsent += std::max<qint64>(0, algo.quantity - algo.sent);
  return unsent;
}

// Clears only what is kept here; the book, funds and uploads are not touched. Dropping the
// neighbour makes the next control call build a new one.
void TradingApi::reset() {
  algos_.clear();
  nextAlgoId_ = 5001;
  neighbour_.reset();
}

qint64 TradingApi::unitOf(qint64 userId) const { return funds_.accountNoOf(userId).toLongLong(); }

// Builds a second user who owns an upload, an open order and an algorithmic order. It works once
// until reset(). The record is created first, so an empty pool still counts as done, with only the
// upload id filled in.
void TradingApi::ensureNeighbour() {
  if (neighbour_) return;
  neighbour_.emplace();
  const qint64 userId = kNeighbourUserId;
  funds_.ensureSeeded(userId);
  // A small picture that decodes: the uploads take pictures only.
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::darkGray);
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  picture.save(&png, "PNG");
  neighbour_->uploadId = uploads_.add(userId, png.data());
  const QList<const Instrument*> pool = poolInstruments();
  if (pool.isEmpty()) return;
  const Instrument& instrument = *pool.first();
  const QDateTime now = QDateTime::currentDateTime();
  // A bid far below the market stays open.
  const double low = roundToTick(instrument, quoteAt(instrument, now).last * 0.5);
  // A buy of one lot at a limit of half the last price: with the market at 10.00 it bids 5.00. The
  // order number is kept only if the book accepts it.
  const BookOutcome placed = book_.place(userId, unitOf(userId), instrument.id, 1, 1, 1, low, instrument.lot);
  if (placed.ok) neighbour_->orderNo = placed.orderNo;
  AlgoOrder algo;
  algo.id = nextAlgoId_++;
  algo.userId = userId;
  algo.algoType = 1;
  algo.instrumentId = instrument.id;
  algo.priceType = 1;
  algo.price = QString::number(low, 'f', 2);
  // Ten lots to buy, in a window that opens one day from now and lasts an hour, so the order has
  // not started when it is first looked at.
  algo.quantity = instrument.lot * 10;
  algo.tradeType = 1;
  algo.createdAt = now;
  algo.start = now.addDays(1);
  algo.end = algo.start.addSecs(3600);
  algos_.append(algo);
  neighbour_->algoId = algo.id;
}

// Places an order for any user without a session. Left out, the user is the demo user, the
// direction is buy and the price type is 1; instrument and quantity are required.
ApiReply TradingApi::placeControl(const ApiRequest& request) {
  ensureNeighbour();
  const qint64 userId = request.integer("userId").value_or(kDemoUserId);
  funds_.ensureSeeded(userId);
  const auto instrumentId = request.integer("instrumentId");
  const auto quantity = request.integer("quantity");
  if (!instrumentId || !quantity) return ApiReply::json(Json{{"ok", false}, {"error", "instrumentId and quantity"}}, 400);
  const int priceType = int(request.integer("priceType").value_or(1));
  double price = request.params.value("price", 0.0);
  const Instrument* instrument = market_.byId(*instrumentId);
  // A missing or non-positive price becomes the last price. An unknown instrument is not refused
  // here but passed on, so the book's own error is reported.
  if (instrument && price <= 0) price = quoteAt(*instrument, QDateTime::currentDateTime()).last;
  const BookOutcome outcome = book_.place(userId, unitOf(userId), *instrumentId,
                                          int(request.integer("direction").value_or(1)), priceType, 1, price, *quantity);
  Json body = Json::object();
  body["ok"] = outcome.ok;
  body["orderNo"] = outcome.orderNo;
  body["errorCode"] = outcome.errorCode;
  body["message"] = utf8(outcome.message);
  return ApiReply::json(body);
}

ApiReply TradingApi::matchControl(const ApiRequest&) {
  book_.matchOpenOrders();
  return ApiReply::json(Json{{"ok", true}});
}

ApiReply TradingApi::neighbourControl(const ApiRequest&) {
  ensureNeighbour();
  Json body = Json::object();
  body["ok"] = true;
  body["userId"] = kNeighbourUserId;
  body["accountNo"] = utf8(funds_.accountNoOf(kNeighbourUserId));
  body["orderNo"] = neighbour_->orderNo;
  body["algoId"] = neighbour_->algoId;
  body["uploadId"] = utf8(neighbour_->uploadId);
  return ApiReply::json(body);
}

// ---- assets and positions ----------------------------------------------------

QList<TradingApi::DayHolding> TradingApi::holdingsToday(qint64 userId, const QDateTime& now) const {
  // Today's trading per instrument, net of what was sold: quantity and value
  // bought less quantity and value sold. The terminal's today P/L,
  // totalValue - lastprice x beginCount - todaybuyvalue, is right only with
  // the holding at the day's start and the value bought net of the value
  // sold: buying 200, selling them and buying 200 again costs the day one
  // buy's value, not two.
  QHash<qint64, QPair<qint64, Cents>> netBoughtToday;
  // The hash has no order of its own, so this list keeps the order in which the deals name the
  // instruments, for the sold-out ones added at the end.
  QList<qint64> tradedToday;
  for (const BookDeal& deal : book_.deals(userId)) {
    if (deal.at.date() != now.date()) continue;
    const int sign = deal.direction == 1 ? 1 : -1;
    if (!netBoughtToday.contains(deal.instrumentId)) tradedToday.append(deal.instrumentId);
    // Buying 200 for 2000, selling them for 2200 and buying 200 again for 2100 leaves a net 200
    // shares and a value of 1900. At a price of 10.60 the day's result is 2120 - 1900 = 220: 200
    // from the round trip and 20 from the new shares.
    auto& net = netBoughtToday[deal.instrumentId];
    net.first += sign * deal.quantity;
    net.second += sign * deal.amount;
  }

  QList<DayHolding> holdings;
  QSet<qint64> held;
  // Builds one holding from a signed quantity. Count and cost become absolute values, and isLong
  // keeps the side.
  auto add = [&](const Instrument& instrument, const QString& currency, qint64 quantity, Cents cost, Cents hkdCost) {
    const Quote quote = quoteAt(instrument, now);
    const QPair<qint64, Cents> netBought = netBoughtToday.value(instrument.id);
    DayHolding h;
    h.instrument = &instrument;
    h.currency = currency;
    h.held = quantity != 0;
    h.isLong = quantity >= 0;
    h.count = std::llabs(quantity);
    // Undoes today's trading: 500 held after buying 200 started the day as 300, and 300 held after
    // selling 200 started as 500. The floor covers a short turned long, where 100 short plus 300
    // bought leaves 200 and would give -100.
    h.beginCount = std::max<qint64>(0, h.count - (h.isLong ? netBought.first : 0));
    h.todaybuyvalue = centsToDouble(h.isLong ? netBought.second : 0);
    h.price = quote.last;
    h.lastprice = quote.preClose;
    h.cost = std::abs(cost);
    h.hkdCost = hkdCost;
    // The rate the terminal values the position at: a long one is sold, a
    // short one bought back.
    h.hkdRate = clientRateToHkd(currency, h.isLong);
    holdings.append(h);
  };
  for (const BookPosition& p : book_.positions(userId)) {
    // Closed positions are skipped here and not put into `held`, which lets the loop below pick
    // them up if they were traded today.
    if (p.quantity == 0) continue;
    const Instrument* instrument = market_.byId(p.instrumentId);
    if (!instrument) continue;
    held.insert(p.instrumentId);
    add(*instrument, p.currency, p.quantity, p.cost, hkdCostOf(p));
  }
  // Sold out today: no longer held, but the day's result is theirs.
  for (qint64 instrumentId : tradedToday) {
    const Instrument* instrument = market_.byId(instrumentId);
    if (held.contains(instrumentId) || !instrument) continue;
    // Zero counts as long, so the day's trades are used. Having sold all of 500 shares gives a
    // beginCount of 500 and a todaybuyvalue of minus the proceeds, which yields the day's gain
    // over the last close.
    add(*instrument, instrument->currency, 0, 0, 0);
  }
  return holdings;
}

ApiReply TradingApi::unitAssets(const ApiRequest& request, Session& session) {
  return businessOk(assetRecords(session.userId), request.say("成功", "success"));
}

// Reads the figure out of the full asset records, so it equals the fycash the client is shown,
// already rounded to cents. A CNY instrument looks at the CNH record. Without a cash record in the
// currency there is no value, which is different from 0.
std::optional<double> TradingApi::availablePrincipal(qint64 userId, const QString& currency) {
  const QString held = cashCurrencyOf(currency);
  for (const Json& record : assetRecords(userId))
    if (record["currency"] == utf8(held)) return record["fycash"].get<double>();
  return std::nullopt;
}

Json TradingApi::assetRecords(qint64 userId) {
  funds_.ensureSeeded(userId);
  const User* user = accounts_.user(userId);
  const QString accountNo = user && !user->accounts.isEmpty() ? user->accounts.first().accountNo : QString();
  const QDateTime now = QDateTime::currentDateTime();
  const QList<DayHolding> holdings = holdingsToday(userId, now);

  // The shares of the CNY market are paid from the CNH cash, yet the HKD
  // figures hold every position: what they cost moves from the CNH figures
  // to the HKD ones as a transfer (in CNH there, at the HKD value the
  // position is counted at here), so neither record takes a purchase for a
  // gain or a loss.
  Cents cnySpent = 0, cnySpentToday = 0;
  for (const BookDeal& deal : book_.deals(userId)) {
    if (cashCurrencyOf(deal.currency) != QLatin1String("CNH")) continue;
    // Net spending: 1000 bought and 400 sold back counts as 600.
    const Cents spent = deal.direction == 1 ? deal.amount : -deal.amount;
    cnySpent += spent;
    if (deal.at.date() == now.date()) cnySpentToday += spent;
  }
  const double cnyIntoHkd = clientRateToHkd(QStringLiteral("CNY"), true);

  // Running sums in the record's own currency, left unrounded until row() writes them.
  struct Record {
    double cash = 0;         // the cash, pending withdrawals included
    double orderHeld = 0;    // held by open buy orders
    double frozencash = 0, lastdayFrozenCash = 0;
    double netIncome = 0, todayDeposit = 0, todayWithdrawal = 0;
    double transfercash = 0, totalTransfercash = 0;
    double cost = 0, holdyk = 0, totalValue = 0, totalValuecy = 0, maintenance = 0;
    double dayBase = 0;      // the held positions at the last close plus the value bought today
    double todayResult = 0;  // the positions' day results
  };
  // Adds one cash account to a record, with `rate` converting it to the record's currency.
  auto addFunds = [&](Record& r, const BookCash& cash, double rate) {
    const FundsTally tally = funds_.tally(userId, cash.currency);
    r.cash += centsToDouble(cash.balance) * rate;
    // The frozen amount covers pending withdrawals as well as buy orders. With 5000 frozen and
    // 2000 of it waiting to be withdrawn, the orders hold 3000.
    r.orderHeld += centsToDouble(std::max<Cents>(0, cash.frozen - tally.pendingWithdrawals)) * rate;
    r.frozencash += centsToDouble(tally.pendingWithdrawals) * rate;
    r.lastdayFrozenCash += centsToDouble(tally.lastdayPendingWithdrawals) * rate;
    r.netIncome += centsToDouble(tally.deposits - tally.withdrawals) * rate;
    r.todayDeposit += centsToDouble(tally.todayDeposits) * rate;
    r.todayWithdrawal += centsToDouble(tally.todayWithdrawals) * rate;
    r.transfercash += centsToDouble(tally.todayTransfers) * rate;
    r.totalTransfercash += centsToDouble(tally.transfersIn) * rate;
  };
  // Adds one holding. `cost` must already be in the record's currency, while the prices are
  // converted here with `rate`, which must not be zero.
  auto addHolding = [&](Record& r, const DayHolding& h, double rate, double cost) {
    const double qty = double(h.count);
    const double value = qty * h.price * rate;
    r.cost += cost;
    r.holdyk += value - cost;
    r.totalValue += value;
    // Types 4 and 5 are also summed separately; they stay part of the total. An instrument without
    // a type matches neither.
    if (h.instrument->stockType == 4 || h.instrument->stockType == 5) r.totalValuecy += value;
    r.maintenance += value * kMarginRate;
    // dayBase and todayResult together make up the current value. Take 300 shares held at a last
    // close of 10, another 200 bought today for 2100, and a price of 11: the base is 3000 + 2100 =
    // 5100, the value 5500 and the result 400.
    r.dayBase += (h.lastprice * double(h.beginCount) + h.todaybuyvalue) * rate;
    r.todayResult += (value / rate - h.lastprice * double(h.beginCount) - h.todaybuyvalue) * rate;
  };

  // HKD: the HKD cash and the USD cash (the terminal keeps no USD record),
  // and every position in HKD as the terminal values it. CNH: the CNH cash.
  // USD: the USD cash and the US positions in USD, for completeness.
  Record hkd, cnh, usd;
  QStringList currencies;
  for (const BookCash& c : book_.cash(userId)) {
    currencies.append(c.currency);
    // USD cash goes into the HKD record, converted, and again into its own USD record, so the rows
    // must not be added together.
    if (c.currency == QLatin1String("HKD")) addFunds(hkd, c, 1.0);
    else if (c.currency == QLatin1String("USD")) addFunds(hkd, c, clientRateToHkd(c.currency, true));
    if (c.currency == QLatin1String("CNH")) addFunds(cnh, c, 1.0);
    if (c.currency == QLatin1String("USD")) addFunds(usd, c, 1.0);
  }
  // The two sides of the transfer. Shares bought for 1000 CNH at a rate of 1.1 add 1100 to the HKD
  // record's transfers and take 1000 from those of the CNH record.
  hkd.transfercash += centsToDouble(cnySpentToday) * cnyIntoHkd;
  hkd.totalTransfercash += centsToDouble(cnySpent) * cnyIntoHkd;
  cnh.transfercash -= centsToDouble(cnySpentToday);
  cnh.totalTransfercash -= centsToDouble(cnySpent);
  for (const DayHolding& h : holdings) {
    // Each position counts in HKD; those in USD are added once more to the USD record at their own
    // prices and cost.
    addHolding(hkd, h, h.hkdRate, centsToDouble(h.hkdCost));
    if (h.currency == QLatin1String("USD")) addHolding(usd, h, 1.0, centsToDouble(h.cost));
  }

  auto row = [&](const QString& currency, const Record& r) {
    // Current principal = realcash + holdyk - frozencash, realcash being the
    // cash plus what the positions cost. The previous day's principal is the
    // cash before today's money movements and trades, plus the positions
    // held at the day's start at the last close, less what was frozen then;
    // so today's result is the positions' day results, and a withdrawal
    // still pending (cash frozen, not yet paid out) moves neither result.
    const double realcash = r.cash + r.cost;
    // The cost cancels out, leaving cash plus market value minus pending withdrawals.
    const double currentCash = realcash + r.holdyk - r.frozencash;
    // What is tied up: margin on the positions plus the holds of open buy orders. With 10000 in
    // cash, shares worth 5000 and 2000 held by orders, the principal is 15000, wccash is 1500 +
    // 2000 = 3500 and fycash 11500.
    const double wccash = r.maintenance + r.orderHeld;
    // Continuing the example of 300 shares plus 200 bought for 2100, with cash down from 10000 to
    // 7900: 7900 + 5100 = 13000, which is the old cash plus 300 shares at 10. The current
    // principal is 7900 + 5500 = 13400, and the difference of 400 equals todayyk.
    const double lastdaycash = r.cash - r.todayDeposit + r.todayWithdrawal - r.transfercash + r.dayBase -
                               r.lastdayFrozenCash;
    Json out = Json::object();
    out["accountno"] = utf8(accountNo);
    out["currency"] = utf8(currency);
    out["currentCash"] = cents(currentCash);
    out["wccash"] = cents(wccash);
    out["fycash"] = cents(currentCash - wccash);
    out["netIncome"] = cents(r.netIncome);
    out["totalValue"] = cents(r.totalValue);
    out["totalValuecy"] = cents(r.totalValuecy);
    // Margin as a share of the principal, to four decimals: 1500 of 15000 is 0.1. A principal of
    // zero or less gives 0 rather than a division by zero or a negative rate.
    out["riskRate"] = currentCash > 0 ? std::round(r.maintenance / currentCash * 10000.0) / 10000.0 : 0.0;
    // Money paid in or moved between records is no gain. After deposits of 200000 CNH and a
    // purchase for 1000, the CNH record has 199000 - 200000 + 1000 = 0.
    out["totalyk"] = cents(currentCash - r.netIncome + r.frozencash - r.totalTransfercash);
    out["holdyk"] = cents(r.holdyk);
    out["todayyk"] = cents(r.todayResult);
    out["realcash"] = cents(realcash);
    out["lastdaycash"] = cents(lastdaycash);
    out["todayDeposit"] = cents(r.todayDeposit);
    out["todayWithdrawal"] = cents(r.todayWithdrawal);
    out["wtbzj"] = cents(r.orderHeld);
    out["frozencash"] = cents(r.frozencash);
    out["levelnum"] = funds_.financingLevel(userId);
    out["lastdayFrozenCash"] = cents(r.lastdayFrozenCash);
    out["transfercash"] = cents(r.transfercash);
    out["totalTransfercash"] = cents(r.totalTransfercash);
    return out;
  };
  Json rows = Json::array();
  // Rows follow the order of the book's cash accounts; an account in another currency gets no row.
  for (const QString& currency : currencies) {
    if (currency == QLatin1String("HKD")) rows.push_back(row(currency, hkd));
    else if (currency == QLatin1String("CNH")) rows.push_back(row(currency, cnh));
    else if (currency == QLatin1String("USD")) rows.push_back(row(currency, usd));
  }
  return rows;
}

ApiReply TradingApi::positions(const ApiRequest& request, Session& session) {
  const qint64 userId = session.userId;
  funds_.ensureSeeded(userId);
  const QDateTime now = QDateTime::currentDateTime();
  // The map points into `holdings`, so that list must stay alive and unchanged while the rows are
  // built.
  QHash<qint64, const DayHolding*> byInstrument;
  const QList<DayHolding> holdings = holdingsToday(userId, now);
  for (const DayHolding& h : holdings)
    if (h.held) byInstrument.insert(h.instrument->id, &h);

  Json rows = Json::array();
  for (const BookPosition& p : book_.positions(userId)) {
    const DayHolding* h = byInstrument.value(p.instrumentId);
    // Nothing is found for a closed position or an instrument the market does not know, and
    // neither is listed.
    if (!h) continue;
    const Instrument* instrument = h->instrument;
    const Quote quote = quoteAt(*instrument, now);
    Json row = Json::object();
    // The id padded with zeros to eight digits: 42 becomes P00000042.
    row["no"] = utf8(QStringLiteral("P%1").arg(p.instrumentId, 8, 10, QLatin1Char('0')));
    row["contractNo"] = utf8(p.stockCode);
    row["contractName"] = utf8(p.stockName);
    row["openType"] = h->isLong ? 1 : 2;
    row["openTypeStr"] = utf8(h->isLong ? request.say("买入", "Buy") : request.say("卖出", "Sell"));
    row["currentPrice"] = quote.last;
    row["rangeNum"] = quote.changeRate;
    row["num"] = double(h->count);
    row["currency"] = utf8(p.currency);
    row["avgPrice"] = p.costPrice();
    row["holdCount"] = h->count;
    // Uses the signed quantity and cost, unlike the absolute counts around it. A short of 100
    // booked at a cost of -1000 and now priced at 9 shows -900 + 1000 = 100 as its gain.
    row["holdYk"] = cents(quote.last * double(p.quantity) - centsToDouble(p.cost));
    row["availableCount"] = p.available;
    row["marketCode"] = utf8(instrument->marketNo);
    row["totalValue"] = cents(quote.last * double(h->count));
    row["stockId"] = instrument->id;
    row["type"] = int(instrument->family);
    row["innerCode"] = utf8(instrument->innerCode);
    row["beginCount"] = h->beginCount;
    // Filled with the position's cost in HKD; the market value, in the position's own currency, is
    // totalValue.
    row["hkdTotalValue"] = centsToDouble(h->hkdCost);
    row["stockType"] = instrument->stockType.value_or(1);
    row["marginRate"] = kMarginRate;
    row["lastprice"] = h->lastprice;
    row["todaybuyvalue"] = h->todaybuyvalue;
    rows.push_back(std::move(row));
  }
  return businessOk(rows, request.say("成功", "success"));
}

// ---- orders, deals, summary -----------------------------------------------------

Json TradingApi::orderRow(const BookOrder& order, const ApiRequest& request) const {
  const Instrument* instrument = market_.byId(order.instrumentId);
  // An order does not know its parent, so the algorithmic orders are searched for its number. Once
  // reset() has cleared them, their children show as normal orders.
  bool child = false;
  for (const AlgoOrder& algo : algos_) child = child || algo.childOrders.contains(order.orderNo);
  const auto [status, statusText] = stateOf(order, request);
  Json row = Json::object();
  row["userId"] = order.userId;
  row["orderNo"] = order.orderNo;
  row["contractNo"] = utf8(order.stockCode);
  row["tradeFlag"] = order.direction;
  row["tradeFlagStr"] = utf8(directionText(request, order.direction));
  row["priceType"] = order.priceType;
  row["orderPrice"] = milliToDouble(order.price);
  row["avgPrice"] = order.filledQuantity > 0 ? centsToDouble(order.filledAmount) / double(order.filledQuantity) : 0.0;
  row["orderAmount"] = order.quantity;
  row["dealAmount"] = order.filledQuantity;
  row["orderDate"] = utf8(stamp(order.createdAt));
  row["contractName"] = utf8(order.stockName);
  row["currency"] = utf8(order.currency);
  row["status"] = utf8(status);
  row["statusStr"] = utf8(statusText);
  row["type"] = child ? 2 : 1;
  row["typeStr"] = utf8(child ? request.say("算法子单", "Algorithm child") : request.say("普通委托", "Normal"));
  row["marketType"] = instrument ? int(instrument->family) : 0;
  row["stockId"] = order.instrumentId;
  row["marketCode"] = utf8(instrument ? instrument->marketNo : QString());
  row["innerCode"] = utf8(instrument ? instrument->innerCode : QString());
  row["dModifyTime"] = utf8(stamp(order.lastFillAt));
  row["businessType"] = 1;
  return row;
}

ApiReply TradingApi::orders(const ApiRequest& request, Session& session) {
  const qint64 userId = session.userId;
  funds_.ensureSeeded(userId);
  const QDateTime now = QDateTime::currentDateTime();
  // Done before the book is read, so what it changes there is already in this reply.
  advance(userId, now);
  // Type 1, the default, lists today's orders and ignores the date and name filters; type 2
  // applies them to the whole history.
  const qint64 type = request.integer("type").value_or(1);
  if (type != 1 && type != 2) return failed(request.say("参数错误", "Invalid request"));

  // Only the child orders of one of the user's own algorithmic orders.
  const AlgoOrder* algo = nullptr;
  if (request.has("algoId")) {
    const auto algoId = request.integer("algoId");
    if (!algoId) return failed(request.say("参数错误", "Invalid request"));
    // An algoId of 0 means no restriction, the same as leaving it out. An order belonging to
    // another user gets the same answer as one that does not exist, so the reply does not reveal
    // it.
    if (*algoId != 0) {
      for (const AlgoOrder& candidate : algos_)
        if (candidate.id == *algoId && candidate.userId == userId) algo = &candidate;
      if (!algo) return failed(request.say("算法单不存在", "No such algorithmic order"));
    }
  }

  Json rows = Json::array();
  for (const BookOrder& order : book_.orders(userId)) {
    if (algo && !algo->childOrders.contains(order.orderNo)) continue;
    if (type == 1 && order.createdAt.date() != now.date()) continue;
    if (type == 2) {
      if (!withinDates(order.createdAt, request, "startDate", "endDate")) continue;
      if (!matchesFilter(order.stockCode, order.stockName, request.text("codeOrname"))) continue;
    }
    rows.push_back(orderRow(order, request));
  }
  return businessOk(rows, request.say("成功", "success"));
}

ApiReply TradingApi::deals(const ApiRequest& request, Session& session) {
  const qint64 userId = session.userId;
  funds_.ensureSeeded(userId);
  // These are the average costs as they stand now, not at the time of each deal, so a later
  // purchase changes the result shown for an earlier sale.
  QHash<qint64, double> cost;
  for (const BookPosition& p : book_.positions(userId)) cost.insert(p.instrumentId, p.costPrice());
  Json rows = Json::array();
  for (const BookDeal& deal : book_.deals(userId)) {
    if (!withinDates(deal.at, request, "startDate", "endDate")) continue;
    if (!matchesFilter(deal.stockCode, deal.stockName, request.text("codeOrname"))) continue;
    const Instrument* instrument = market_.byId(deal.instrumentId);
    const double price = milliToDouble(deal.price);
    const double value = centsToDouble(deal.amount);
    Json row = Json::object();
    row["dealNo"] = deal.dealNo;
    row["contractNo"] = utf8(deal.stockCode);
    row["tradeFlag"] = deal.direction;
    row["tradeFlagStr"] = utf8(directionText(request, deal.direction));
    row["tradeNums"] = deal.quantity;
    // The fee is 0.08% of the value but at least 3: a deal of 1000 costs 3.00 and one of 10000
    // costs 8.00.
    row["sxf"] = cents(std::max(3.0, value * 0.0008));
    row["tradePrice"] = price;
    // Only a sale has a result: 100 shares sold for 1100 at an average cost of 10 gives 100,
    // before the fee. Without a position to take the cost from it is 0.
    row["yk"] = deal.direction == 2 && cost.contains(deal.instrumentId)
                    ? cents(value - cost.value(deal.instrumentId) * double(deal.quantity))
                    : 0.0;
    row["tradeTime"] = utf8(stamp(deal.at));
    row["contractName"] = utf8(deal.stockName);
    row["currency"] = utf8(deal.currency);
    row["marketCode"] = utf8(instrument ? instrument->marketNo : QString());
    row["marketType"] = instrument ? int(instrument->family) : 0;
    row["stockId"] = deal.instrumentId;
    row["innerCode"] = utf8(instrument ? instrument->innerCode : QString());
    rows.push_back(std::move(row));
  }
  return businessOk(rows, request.say("成功", "success"));
}

ApiReply TradingApi::tradeTotals(const ApiRequest& request, Session& session) {
  const qint64 userId = session.userId;
  // The user id may be left out, but if given it must be the session's own; text that is not a
  // number is refused too.
  if (request.has("userid") && request.integer("userid") != userId)
    return failed(request.say("用户不存在", "No such user"));
  funds_.ensureSeeded(userId);
  struct Total {
    const BookDeal* first = nullptr;
    qint64 quantity = 0;
    Cents amount = 0;
  };
  // Kept for the whole call, because the totals below point at deals inside this list.
  const QList<BookDeal> all = book_.deals(userId);
  QList<QString> order;
  QHash<QString, Total> totals;
  for (const BookDeal& deal : all) {
    if (!withinDates(deal.at, request, "startTime", "endTime")) continue;
    if (!matchesFilter(deal.stockCode, deal.stockName, request.text("codeOrname"))) continue;
    // One row per day, instrument and direction: two purchases of a stock on one day are merged,
    // while a sale that day has its own row. `order` remembers when each key first appeared, since
    // the hash does not.
    const QString key = QStringLiteral("%1/%2/%3").arg(deal.at.date().toString(Qt::ISODate)).arg(deal.instrumentId).arg(deal.direction);
    if (!totals.contains(key)) order.append(key);
    Total& total = totals[key];
    if (!total.first) total.first = &deal;
    total.quantity += deal.quantity;
    total.amount += deal.amount;
  }
  QHash<qint64, double> cost;
  for (const BookPosition& p : book_.positions(userId)) cost.insert(p.instrumentId, p.costPrice());
  Json rows = Json::array();
  for (const QString& key : order) {
    const Total& total = totals[key];
    const BookDeal& deal = *total.first;
    const Instrument* instrument = market_.byId(deal.instrumentId);
    // Weighted by quantity: 100 at 10 and 300 at 12 gives 4600 / 400 = 11.5. It is rounded to
    // three decimals for display only; the result below uses the exact value.
    const double average = total.quantity > 0 ? centsToDouble(total.amount) / double(total.quantity) : 0.0;
    Json row = Json::object();
    row["cny"] = utf8(deal.currency);
    row["code"] = utf8(deal.stockCode);
    row["commodityid"] = deal.instrumentId;
    row["marketCode"] = utf8(instrument ? instrument->marketNo : QString());
    row["date"] = utf8(deal.at.date().toString(QStringLiteral("yyyy-MM-dd")));
    row["money"] = centsToDouble(total.amount);
    row["name"] = utf8(deal.stockName);
    row["num"] = total.quantity;
    row["price"] = std::round(average * 1000.0) / 1000.0;
    row["tradeType"] = deal.direction;
    row["tradeTypeName"] = utf8(directionText(request, deal.direction));
    row["yk"] = deal.direction == 2 && cost.contains(deal.instrumentId)
                    ? cents((average - cost.value(deal.instrumentId)) * double(total.quantity))
                    : 0.0;
    row["innerCode"] = utf8(instrument ? instrument->innerCode : QString());
    rows.push_back(std::move(row));
  }
  return businessOk(rows, request.say("成功", "success"));
}

// ---- lending pool and trading rules ---------------------------------------------

QList<const Instrument*> TradingApi::poolInstruments() const {
  // The first listed Hong Kong and US stocks may be sold short.
  QList<const Instrument*> pool;
  // Takes up to five Hong Kong and three US stocks in the market's own order, and stops as soon as
  // both are full. Reordering the instruments therefore changes which can be sold short.
  int hongKong = 0, us = 0;
  for (const Instrument& instrument : market_.instruments()) {
    if (instrument.kind != Kind::Stock || instrument.state != 1) continue;
    if (instrument.family == Family::HongKong && hongKong < 5) {
      pool.append(&instrument);
      ++hongKong;
    } else if (instrument.family == Family::Us && us < 3) {
      pool.append(&instrument);
      ++us;
    }
    if (hongKong == 5 && us == 3) break;
  }
  return pool;
}

qint64 TradingApi::lendingQuota(const Instrument& instrument) const {
  // Integer division cuts 50000 down to whole lots: a lot of 600 gives 83 x 600 = 49800. A lot
  // larger than 50000 would give 0, so one lot is the minimum.
  return std::max<qint64>(instrument.lot, 50000 / instrument.lot * instrument.lot);
}

ApiReply TradingApi::lendingPool(const ApiRequest& request, Session& session) {
  funds_.ensureSeeded(session.userId);
  QHash<qint64, qint64> shorted;
  for (const BookPosition& p : book_.positions(session.userId))
    if (p.quantity < 0) shorted.insert(p.instrumentId, -p.quantity);
  const QDate today = QDate::currentDate();
  // The period runs from the first of the current month for six months less a day: starting on 1
  // January it ends on 30 June.
  const QDate start(today.year(), today.month(), 1);
  Json rows = Json::array();
  for (const Instrument* instrument : poolInstruments()) {
    const qint64 total = lendingQuota(*instrument);
    Json row = Json::object();
    row["stockname"] = utf8(instrument->name);
    row["stockcode"] = utf8(instrument->code);
    row["stockid"] = instrument->id;
    row["currency"] = utf8(instrument->currency);
    row["totalCredit"] = total;
    row["availableCredit"] = std::max<qint64>(0, total - shorted.value(instrument->id));
    row["startdate"] = utf8(start.toString(QStringLiteral("yyyy-MM-dd")));
    row["enddate"] = utf8(start.addMonths(6).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    row["innercode"] = utf8(instrument->innerCode);
    rows.push_back(std::move(row));
  }
  return businessOk(rows, request.say("成功", "success"));
}

ApiReply TradingApi::tradingRules(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  const Instrument* instrument = id ? market_.byId(*id) : nullptr;
  if (!instrument || instrument->kind != Kind::Stock) return failed(request.say("证券不存在", "No such security"));
  funds_.ensureSeeded(session.userId);
  qint64 shortable = 0;
  // Compares pointers, which works because the pool and byId() both refer to the market's own
  // instruments.
  if (poolInstruments().contains(instrument)) {
    shortable = lendingQuota(*instrument);
    for (const BookPosition& p : book_.positions(session.userId))
      if (p.instrumentId == instrument->id && p.quantity < 0) shortable = std::max<qint64>(0, shortable + p.quantity);
  }
  // The same steps the quotes move by and limit prices are held to.
  const QString steps = priceStepTable(*instrument);
  const QDateTime now = QDateTime::currentDateTime();
  const TradingSessions& sessions = sessionsOf(instrument->family);
  const TradingMoment moment = tradingMoment(sessions, now);
  // The weekday comes from the moment worked out for the instrument's market, not from the
  // server's own date.
  bool open = moment.day.dayOfWeek() <= 5;
  bool inSession = false;
  // A range includes its first minute and excludes its last, so the gap between two ranges counts
  // as closed.
  for (const auto& [from, to] : sessions.ranges) inSession = inSession || (moment.minute >= from && moment.minute < to);
  open = open && inSession;

  Json data = Json::object();
  data["configId"] = int(instrument->family);
  data["currency"] = utf8(instrument->currency);
  data["handsnum"] = instrument->lot;
  data["maxNum"] = 1000000;
  // The largest whole number of lots within 100000: a lot of 600 gives 166 x 600 = 99600. The
  // smallest order is one lot.
  data["maxvalue"] = 100000 / instrument->lot * instrument->lot;
  data["minValue"] = instrument->lot;
  data["qifiState"] = 0;
  data["stockType"] = instrument->stockType.value_or(1);
  data["minUnitStr"] = utf8(steps);
  data["isTradeTime"] = open ? 1 : 0;
  data["marginRate"] = kMarginRate;
  data["kynum"] = shortable;
  return businessOk(data, request.say("成功", "success"));
}

}  // namespace sandbox
