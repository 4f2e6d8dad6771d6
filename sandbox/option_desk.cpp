/*
 * Runs an option desk in memory: each user has a book of positions, enquiries, quotes and orders,
 * held as JSON rows that are answered much as they stand. book() creates and seeds it on first
 * use. quoteDue() prices an enquiry, createOrder() opens on one of its quotes or exercises a
 * position, and fill() turns the order into a position or takes the exercise off one. No timer
 * runs here: due times lie in the book, and moveOrders() and quoteDue() catch up when a request
 * comes, so order and enquiry handlers call them before they judge a state.
 */
#include "option_desk.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

namespace sandbox {

namespace {

// Both formats run from year to second with fixed widths and share their first ten characters,
// which lets inRange() compare dates as plain text.
const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDate = QStringLiteral("yyyy-MM-dd");

// Position states.
constexpr int kPositionAwaitingUpload = 6;
// Attaching a document moves a position from 6 to 1. An exercise order moves it from 2 to 7;
// revoking that order brings it back to 2, and filling it leads to 2 or, with nothing left, to 4.
constexpr int kPositionReviewNew = 1;
constexpr int kPositionReviewExercise = 7;
constexpr int kPositionInForce = 2;
constexpr int kPositionExercised = 4;
constexpr int kPositionExpired = 5;

// Enquiry states.
constexpr int kEnquiryReplied = 2;
// State 1, waiting for a reply, is written as a plain number by newEnquiry(); quoteEnquiry() then
// sets 2 and createOrder() 3.
constexpr int kEnquiryOrdered = 3;
// A quote's order flag.
constexpr int kQuoteOrdered = 1;
// This flag is kept under "orderState" in a quote row, while the same key in an enquiry or order
// row holds one of the order states below.
constexpr int kQuoteNotOrdered = 2;

// Order kinds, price kinds and states.
constexpr int kOpen = 1;
constexpr int kExercise = 2;
constexpr int kByPrice = 1;
constexpr int kByTimeWindow = 2;
constexpr int kAtMarket = 3;
// The numeric order matters: held() treats the range from 1 to 4 as orders the desk still works
// on, so a new state must be placed with that in mind.
constexpr int kOrderRiskCheck = 1;
constexpr int kOrderConfirming = 2;
constexpr int kOrderTrading = 3;
constexpr int kOrderChanging = 4;
constexpr int kOrderTraded = 5;
constexpr int kOrderDone = 6;
constexpr int kOrderClosed = 7;

QString positionStatusText(int status) {
  switch (status) {
    case kPositionAwaitingUpload: return QStringLiteral("待上传");
    case kPositionReviewNew: return QStringLiteral("待审核-新增");
    case kPositionReviewExercise: return QStringLiteral("待审核-行权");
    case kPositionInForce: return QStringLiteral("生效中");
    case kPositionExercised: return QStringLiteral("已行权");
    default: return QStringLiteral("已到期");
  }
}

// Splits the book between two lists: positions() leaves out what this accepts, and
// endedPositions() shows nothing else.
bool positionEnded(const Json& position) {
  const int status = position["status"].get<int>();
  return status == kPositionExercised || status == kPositionExpired;
}

// The numbers index the table directly, so the bounds test comes first; a status outside 1 to 4
// gives an empty text.
QString enquiryStatusText(int status) {
  static const char* texts[] = {"", "待回复", "已回复", "已下单", "已过期"};
  return QString::fromUtf8(status >= 1 && status <= 4 ? texts[status] : "");
}

QString orderStateText(int state) {
  static const char* texts[] = {"", "待风控确认", "待确认", "交易中", "变更中", "已交易", "已完成", "已关闭"};
  return QString::fromUtf8(state >= 1 && state <= 7 ? texts[state] : "");
}

// A missing key and a value that is not a string, such as the null stockName of a fresh order,
// both read as empty text, so filters can run on rows that are not filled in yet.
QString text(const Json& row, const char* key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_string() ? fromUtf8(it->get<std::string>()) : QString();
}

// An order's notional: a positive amount.
std::optional<double> amountOf(const QString& value) {
  bool ok = false;
  const double amount = value.trimmed().toDouble(&ok);
  if (!ok || !(amount > 0) || amount > 1e13) return std::nullopt;
  return amount;
}

QString priceTypeText(qint64 priceType) {
  switch (priceType) {
    case kByPrice: return QStringLiteral("限价");
    case kByTimeWindow: return QStringLiteral("时间段");
    default: return QStringLiteral("市价");
  }
}

// The pricing of an order request: nothing when it holds, else the refusal.
std::optional<std::pair<const char*, const char*>> pricingFault(qint64 priceType, const QString& orderPrice,
                                                                const QString& orderTime) {
  // An empty price is tested ahead of the pattern so that it gets its own message rather than the
  // one for a malformed price.
  if (priceType == kByPrice && orderPrice.trimmed().isEmpty()) return std::pair{"请输入价格", "Enter a price"};
  // A limit price is a positive amount written out in digits, with at most
  // twelve whole digits and two decimals: no sign, no exponent, no words.
  static const QRegularExpression kPrice(QStringLiteral("^[0-9]{1,12}(\\.[0-9]{1,2})?$"));
  // The pattern alone would let "0.00" through, hence the second test on the value. "12.5" passes
  // both, while "1e5", "-3" and "1.234" fail the pattern.
  if (priceType == kByPrice && !(kPrice.match(orderPrice.trimmed()).hasMatch() && orderPrice.trimmed().toDouble() > 0))
    return std::pair{"请输入正确的价格", "Enter a valid price"};
  if (priceType == kByTimeWindow && orderTime.trimmed().isEmpty())
    return std::pair{"请选择时间段", "Choose a time window"};
  // An absent price type reaches this point as 0, since the callers default it, and is refused
  // here.
  if (priceType != kByPrice && priceType != kByTimeWindow && priceType != kAtMarket)
    return std::pair{"价格类型不正确", "Invalid price type"};
  return std::nullopt;
}

// Rounds to two decimals, halves away from zero: 7.346 becomes 734.6, then 735, then 7.35.
double round2(double value) { return std::round(value * 100) / 100; }

// The structures and terms the enquiry form offers: its listed choices, a
// custom structure of 80 % to 120 % (up to three digits) or a custom term of
// 1 to 24 months (up to two digits); at most three of each, none twice.
const QStringList kListedStructures{QStringLiteral("8080"), QStringLiteral("9090"), QStringLiteral("90%"),
                                    QStringLiteral("95%"),  QStringLiteral("100%"), QStringLiteral("103%"),
                                    QStringLiteral("105%"), QStringLiteral("110%")};
// "0.5M" can pass only through this list, because the pattern for custom terms takes whole months.
const QStringList kListedTerms{QStringLiteral("0.5M"), QStringLiteral("1M"), QStringLiteral("2M"),
                               QStringLiteral("3M"),   QStringLiteral("6M"), QStringLiteral("12M")};
constexpr int kMostChoices = 3;

// The pattern must have the number as its first group. The digits are bounded after the match:
// with 80 to 120, "85%" gives 85 and passes, "75%" gives 75 and fails.
bool customChoice(const QString& choice, const QRegularExpression& pattern, int lowest, int highest) {
  const QRegularExpressionMatch match = pattern.match(choice);
  if (!match.hasMatch()) return false;
  const int value = match.captured(1).toInt();
  return value >= lowest && value <= highest;
}

bool offered(const QString& text, const QStringList& listed, const std::function<bool(const QString&)>& custom) {
  // Empty text splits into one empty choice, which is neither listed nor custom, so a request
  // without a choice is refused by the loop below.
  const QStringList choices = text.split(QLatin1Char('/'));
  // The set drops repeats, so a size that differs from the list's means a choice was named twice:
  // "1M/3M/1M" gives 2 against 3.
  if (choices.size() > kMostChoices || QSet<QString>(choices.begin(), choices.end()).size() != choices.size())
    return false;
  for (const QString& choice : choices)
    if (!listed.contains(choice) && !custom(choice)) return false;
  return true;
}

bool offeredStructures(const QString& text) {
  // Being static, the pattern is built once and can be used in the lambda without a capture.
  static const QRegularExpression custom(QStringLiteral("^([0-9]{1,3})%$"));
  return offered(text, kListedStructures, [](const QString& choice) { return customChoice(choice, custom, 80, 120); });
}

bool offeredTerms(const QString& text) {
  static const QRegularExpression custom(QStringLiteral("^([0-9]{1,2})M$"));
  return offered(text, kListedTerms, [](const QString& choice) { return customChoice(choice, custom, 1, 24); });
}

// An enquiry's notional principal in units of 10,000: digits, at least 100
// (a million) and a whole multiple of 10 (a hundred thousand).
bool offeredPrincipal(const QString& text) {
  // Nine digits at most keep the conversion below well within 64 bits. "250" passes as 2.5
  // million; "105" fails the multiple of 10 and "90" the minimum.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
  if (!digits.match(text).hasMatch()) return false;
  const qint64 principal = text.toLongLong();
  return principal >= 100 && principal % 10 == 0;
}

// The months of a term such as "3M" or "0.5M".
double monthsOf(const QString& term) {
  // Text that cannot be read, and a number of months outside the range above 0 up to 36, give 0.
  // termEnd() then returns its start day, and the quote formula adds nothing for the term.
  QString digits = term.trimmed();
  if (digits.endsWith(QLatin1Char('M'), Qt::CaseInsensitive)) digits.chop(1);
  bool ok = false;
  const double months = digits.toDouble(&ok);
  return ok && months > 0 && months <= 36 ? months : 0;
}

// The day a term that starts on `from` ends: whole months by the calendar,
// half a month as 15 days.
QDate termEnd(const QDate& from, const QString& term) {
  const double months = monthsOf(term);
  // addMonths() falls back to the last day of a shorter month, so "1M" from 31 January ends on the
  // last day of February.
  if (months == std::floor(months)) return from.addMonths(int(months));
  // Only a fractional term gets here: "0.5M" gives 0.5 * 30, so 15 days.
  return from.addDays(qint64(std::lround(months * 30)));
}

// The percentage of a structure such as "105%"; the guaranteed structures
// "8080" and "9090" count as 80 % and 90 %.
double structOf(const QString& structure) {
  // These two carry no percent sign and would otherwise be read as 8080 % and 9090 %, which would
  // push the quoted rate far up.
  if (structure == QLatin1String("8080")) return 80;
  if (structure == QLatin1String("9090")) return 90;
  QString digits = structure.trimmed();
  if (digits.endsWith(QLatin1Char('%'))) digits.chop(1);
  bool ok = false;
  const double percent = digits.toDouble(&ok);
  // Unreadable text counts as 100 %, the structure for which quoteEnquiry() adds no surcharge.
  return ok ? percent : 100;
}

// The key names are parameters because positions keep the stock under "code" and "commodity",
// while enquiries and orders use "stockCode" and "stockName". An empty filter matches each row.
bool matchesStock(const Json& row, const QString& codeOrName, const char* codeKey, const char* nameKey) {
  const QString wanted = codeOrName.trimmed();
  return wanted.isEmpty() || text(row, codeKey).contains(wanted, Qt::CaseInsensitive) ||
         text(row, nameKey).contains(wanted, Qt::CaseInsensitive);
}

// Whether the row's date (the first ten characters of `key`) lies in the
// range; an empty bound is open.
bool inRange(const Json& row, const char* key, const QString& start, const QString& end) {
  // Year, month and day in fixed widths sort as text the way they do as dates. Both bounds are
  // inclusive: a row of 2024-03-05 lies within 2024-03-05 to 2024-03-05, whatever its time of day.
  const QString day = text(row, key).left(10);
  if (!start.trimmed().isEmpty() && day < start.trimmed().left(10)) return false;
  if (!end.trimmed().isEmpty() && day > end.trimmed().left(10)) return false;
  return true;
}

ApiReply failed(const ApiRequest& request, const char* zh, const char* en) {
  return businessError(kCodeFailed, request.say(zh, en));
}

ApiReply unknownPosition(const ApiRequest& request) { return failed(request, "持仓不存在", "No such position"); }
ApiReply unknownOrder(const ApiRequest& request) { return failed(request, "订单不存在", "No such order"); }
ApiReply unknownEnquiry(const ApiRequest& request) { return failed(request, "询价不存在", "No such enquiry"); }
ApiReply wrongUser(const ApiRequest& request) { return failed(request, "用户不匹配", "The user does not match"); }

// count is passed in rather than taken from rows, because a page of orders reports the number of
// all matches. countFirst only decides whether count is inserted before or after data.
ApiReply listWithCount(const ApiRequest& request, Json rows, qint64 count, bool countFirst) {
  Json reply = Json::object();
  reply["code"] = utf8(kCodeOk);
  if (countFirst) reply["count"] = count;
  reply["data"] = std::move(rows);
  reply["msg"] = utf8(request.say("成功", "success"));
  if (!countFirst) reply["count"] = count;
  return ApiReply::json(reply);
}

}  // namespace

OptionDesk::OptionDesk(const Market& market, const Uploads& uploads)
    : market_(market), uploads_(uploads) {}

// Due times go with the books that hold them, and ids start over. The source given to
// setAvailablePrincipal() is kept.
void OptionDesk::reset() {
  books_.clear();
  nextPositionId_ = 3001;
  nextEnquiryId_ = 9001;
  nextUid_ = 60001;
  nextOrderId_ = 7001;
}

// A request without a userid counts as the session's own. One that has the key but yields no
// integer is treated as foreign, since an empty optional differs from the session's id.
bool OptionDesk::foreignUser(const ApiRequest& request, const Session& session) {
  const auto userid = request.integer("userid");
  return request.has("userid") && userid != session.userId;
}

// Returns the first row whose key holds this integer, or null. The pointer leads into the list, so
// it must not be used after rows are added to that same list. A null value under the key is
// skipped, not an error.
Json* OptionDesk::byId(QList<Json>& rows, const char* key, qint64 id) {
  for (Json& row : rows)
    if (row[key].is_number_integer() && row[key].get<qint64>() == id) return &row;
  return nullptr;
}

// Gives null unless the id names a stock in state 1, so callers have one test for an unknown id,
// another kind of instrument and a stock in another state.
const Instrument* OptionDesk::stockOf(qint64 id) const {
  const Instrument* instrument = market_.byId(id);
  return instrument && instrument->kind == Kind::Stock && instrument->state == 1 ? instrument : nullptr;
}

QList<const Instrument*> OptionDesk::underlyings(qint64 userId) const {
  // Listed Hong Kong and Shanghai/Shenzhen stocks, a different few per user.
  QList<const Instrument*> stocks;
  // The offset is the user id modulo 7: user 10 passes over three eligible stocks and gets the
  // fourth to the sixth.
  qint64 skip = userId % 7;
  for (const Instrument& instrument : market_.instruments()) {
    if (instrument.kind != Kind::Stock || instrument.state != 1 || instrument.family == Family::Us) continue;
    // The offset is used up after the filter above, so it counts eligible stocks only. With few of
    // them the result can hold fewer than three, which seed() checks.
    if (skip-- > 0) continue;
    stocks.append(&instrument);
    if (stocks.size() == 3) break;
  }
  return stocks;
}

// The reference leads into the hash, so finish with it before a call that may create another
// user's book.
OptionDesk::Book& OptionDesk::book(qint64 userId) {
  auto it = books_.find(userId);
  if (it != books_.end()) return *it;
  // The book is inserted before it is seeded, so seed() writes straight into the stored one. If
  // seed() gives up, the empty book stays and is not seeded again until a reset.
  Book& fresh = *books_.insert(userId, Book{});
  seed(fresh, userId);
  return fresh;
}

void OptionDesk::seed(Book& book, qint64 userId) {
  const QList<const Instrument*> stocks = underlyings(userId);
  // The rows below index stocks 0 to 2, so with fewer the user starts with an empty book.
  if (stocks.size() < 3) return;
  const QDateTime now = QDateTime::currentDateTime();

  // One ended position with its exercise, one in force, one awaiting its
  // signed document (newest first).
  // Ended within the last week, so the history's first range holds it.
  Json ended = newPosition(*stocks[2], kPositionExercised, QStringLiteral("500000"), 5, QStringLiteral("3M"));
  Json exercise = Json::object();
  exercise["id"] = 1;
  exercise["exerciseStyle"] = "全部行权";
  exercise["exerciseDate"] = utf8(now.addDays(-1).toString(kDate));
  exercise["nominalPrincipal"] = "500000";
  // Taken from the position's own price field so that the exercise and its position show the same
  // figure.
  exercise["exercisePrice"] = utf8(QString::number(ended["price"].get<double>(), 'f', 2));
  exercise["exerciseClearSum"] = "31250.00";
  ended["optionexerciseList"] = Json::array({exercise});
  ended["checkOptionexerciseList"] = exercise;
  // The append order is the display order and is also relied on below, where the seeded order
  // points to positions[1], the one in force. The ended position was built first and so has the
  // lowest id of the three.
  book.positions.append(newPosition(*stocks[0], kPositionAwaitingUpload, QStringLiteral("1000000"), 2, QStringLiteral("3M")));
  book.positions.append(newPosition(*stocks[1], kPositionInForce, QStringLiteral("2000000"), 20, QStringLiteral("6M")));
  book.positions.append(ended);

  // A replied enquiry with its quotes, and an older one that was ordered.
  Json replied = newEnquiry(*stocks[0], userId, QStringLiteral("100"), QStringLiteral("100%/105%"),
                            QStringLiteral("1M/3M"), QStringLiteral("5"), QString(), now.addSecs(-3 * 3600));
  // Two structures and two terms give four quotes, dated ten minutes after the enquiry.
  quoteEnquiry(book, replied, now.addSecs(-3 * 3600 + 600));
  Json ordered = newEnquiry(*stocks[1], userId, QStringLiteral("200"), QStringLiteral("100%"), QStringLiteral("6M"),
                            QStringLiteral("1"), QString(), now.addDays(-21));
  // Quoted after the other enquiry, so that its single quote is the last in the list, where the
  // lines below look for it.
  quoteEnquiry(book, ordered, now.addDays(-21).addSecs(600));
  // The ordered state has to be set after quoting, because quoteEnquiry() leaves the enquiry in
  // the replied state.
  ordered["status"] = kEnquiryOrdered;
  ordered["statusStr"] = utf8(enquiryStatusText(kEnquiryOrdered));
  ordered["isOrder"] = 1;
  // Its one quote was ordered.
  book.quotes.last()["isOrder"] = 0;
  book.quotes.last()["orderState"] = kQuoteOrdered;
  book.enquiries.append(replied);
  book.enquiries.append(ordered);

  // The opening order of the in-force position, and one still in review.
  const Json& quote = book.quotes.last();
  Json traded = newOrder(userId, kOpen, QStringLiteral("2000000"), kByPrice, QStringLiteral("1.5"), QString(),
                         now.addDays(-21));
  traded["stockId"] = stocks[1]->id;
  traded["inquiryUid"] = ordered["uids"];
  traded["inquiryItemUid"] = quote["uids"];
  // The order names the position it opened by id, in the same field that fill() writes for orders
  // filled later.
  traded["optionUid"] = book.positions[1]["id"];
  traded["optionRate"] = quote["optionRate"];
  // Equals the fee newPosition() works out for this position: 2000000 * 0.065 = 130000.
  traded["frozenFee"] = "130000";
  // Put into trading directly and without a due time, so moveOrders() leaves it alone and the user
  // can change or revoke it at once.
  setOrderState(traded, kOrderTrading);
  Json pending = newOrder(userId, kOpen, QStringLiteral("1000000"), kByTimeWindow, QString(),
                          QStringLiteral("09:30-10:30"), now.addSecs(-2 * 3600));
  pending["stockId"] = stocks[0]->id;
  setOrderState(pending, kOrderTrading);
  // Appended ahead of the older order to keep the list newest first, although its id is the higher
  // one.
  book.orders.append(pending);
  book.orders.append(traded);
  // The stock's fields are filled in once both orders are stored; the pointers would not survive
  // another append. Each stockId was set above from a stock of the market.
  for (Json* order : {&book.orders[0], &book.orders[1]}) {
    const Instrument* stock = market_.byId((*order)["stockId"].get<qint64>());
    (*order)["stockName"] = utf8(stock->name);
    (*order)["stockCode"] = utf8(stock->code);
    (*order)["innerCode"] = utf8(stock->innerCode);
    (*order)["cny"] = utf8(familyCurrency(stock->family));
    (*order)["accountCurrency"] = utf8(familyCurrency(stock->family));
  }
}

Json OptionDesk::newPosition(const Instrument& stock, int status, const QString& principal, int daysAgo,
                             const QString& term) {
  const qint64 id = nextPositionId_++;
  // All dates of the position follow from this day: 20 days ago with "6M" puts the due date six
  // calendar months after that day.
  const QDate tradeDay = QDate::currentDate().addDays(-daysAgo);
  const QString currency = familyCurrency(stock.family);
  // The position opens at the previous close, and its current price is set 2 % higher: a close of
  // 50 gives 50 and 51.
  const double openPrice = round2(stock.preClose);
  Json p = Json::object();
  p["id"] = id;
  p["marketType"] = int(stock.family);
  p["marketId"] = stock.marketNo.toLongLong();
  p["ykmoney"] = "0.00";
  // The notional is in currency units; all of it may be exercised at first.
  p["canNominalPrincipal"] = utf8(QString::number(principal.toDouble(), 'f', 0));
  p["canNominalPrice"] = utf8(QString::number(openPrice, 'f', 2));
  p["canNominalDate"] = utf8(termEnd(tradeDay, term).toString(kDate));
  p["buySelldirection"] = "买入";
  p["lastPrice"] = utf8(QString::number(round2(stock.preClose * 1.02), 'f', 2));
  // The trade day followed by the position id keeps contract numbers distinct: id 3001 traded on 5
  // March 2024 gives OTC202403053001.
  p["contractNo"] = utf8(QStringLiteral("OTC%1%2").arg(tradeDay.toString(QStringLiteral("yyyyMMdd"))).arg(id));
  p["mType"] = 1;
  p["principal"] = utf8(principal);
  p["feeRate"] = "6.50%";
  p["openPrice"] = openPrice;
  p["price"] = round2(stock.preClose * 1.02);
  p["innerCode"] = utf8(stock.innerCode);
  p["commodity"] = utf8(stock.name);
  p["code"] = utf8(stock.code);
  // The same day as canNominalDate above; both must change together if the rule for a term's end
  // changes.
  p["dueDate"] = utf8(termEnd(tradeDay, term).toString(kDate));
  p["cny"] = utf8(currency);
  p["principalCny"] = utf8(currency);
  p["optionStyleStr"] = "欧式";
  p["optionFeeCurrency"] = utf8(currency);
  p["settlePriceCurrency"] = utf8(currency);
  p["structStr"] = "100%看涨";
  // Default terms for seeded positions. fill() replaces the structure and the rates with those of
  // the order.
  p["struct"] = "100%";
  p["timeLimit"] = utf8(term);
  p["tradeDate"] = utf8(tradeDay.toString(kDate));
  // The notional times the 6.50 % shown as the rate: 1000000 gives 65000.00.
  p["optionFee"] = utf8(QString::number(principal.toDouble() * 0.065, 'f', 2));
  p["optionRate"] = "6.50%";
  p["stopType"] = 0;
  p["stopTypeStr"] = "";
  p["stopDate"] = "";
  p["settleMoney"] = "";
  p["file1"] = "";
  p["file2"] = "";
  p["status"] = status;
  p["statusStr"] = utf8(positionStatusText(status));
  p["accountCurrency"] = utf8(currency);
  // Set from the status the position starts with; fill() works it out again when an exercise has
  // been taken off.
  p["isCanNominal"] = status == kPositionInForce ? 1 : 0;
  p["optionexerciseList"] = Json::array();
  return p;
}

Json OptionDesk::newEnquiry(const Instrument& stock, qint64 userId, const QString& principal, const QString& structs,
                            const QString& terms, const QString& exerciseDate, const QString& remark,
                            const QDateTime& at) {
  Json e = Json::object();
  // Enquiries and their quotes draw from the same two counters, so neither an id nor a uids value
  // is shared between the two kinds of row.
  e["id"] = nextEnquiryId_++;
  e["uids"] = nextUid_++;
  // Zero marks the enquiry itself; a quote made from it carries the enquiry's uids here instead.
  e["inquiryUid"] = 0;
  e["userId"] = userId;
  e["stockId"] = stock.id;
  // Kept in units of 10,000, unlike the principal of a position or an order: "100" here stands for
  // 1000000 there.
  e["principal"] = utf8(principal);
  e["structs"] = utf8(structs);
  e["timeLimit"] = utf8(terms);
  e["optionStyle"] = 2;
  e["optionCate"] = 1;
  e["remark"] = utf8(remark);
  e["exerciseDate"] = utf8(exerciseDate);
  e["createDate"] = utf8(at.toString(kDateTime));
  e["replyDate"] = "";
  // Waiting for a reply. The quotes and the reply date come with quoteEnquiry().
  e["status"] = 1;
  e["stockName"] = utf8(stock.name);
  e["stockCode"] = utf8(stock.code);
  e["innerCode"] = utf8(stock.innerCode);
  e["statusStr"] = utf8(enquiryStatusText(1));
  e["optionStyleStr"] = "欧式";
  e["optionCateStr"] = "看涨";
  e["targetName"] = utf8(stock.name);
  e["optionRate"] = "";
  e["userName"] = "";
  e["account"] = "";
  e["cny"] = utf8(familyCurrency(stock.family));
  e["orderState"] = 0;
  e["isOrder"] = 0;
  e["orderStateStr"] = "";
  return e;
}

void OptionDesk::quoteEnquiry(Book& book, Json& enquiry, const QDateTime& repliedAt) {
  // One quote per structure and term, dearer for longer terms and for
  // structures further from the money.
  for (const QString& structure : text(enquiry, "structs").split(QLatin1Char('/'))) {
    // Every structure is paired with every term, so three of each, the most enquire() accepts,
    // give nine quotes.
    for (const QString& term : text(enquiry, "timeLimit").split(QLatin1Char('/'))) {
      // A quote starts as a copy of the enquiry, which gives it the stock, user, principal and
      // exercise date; the lines below replace what differs.
      Json quote = enquiry;
      quote["id"] = nextEnquiryId_++;
      quote["uids"] = nextUid_++;
      // The link back to the enquiry: enquiryQuotes() and createOrder() find the quotes of an
      // enquiry by it.
      quote["inquiryUid"] = enquiry["uids"];
      quote["structs"] = utf8(structure);
      quote["timeLimit"] = utf8(term);
      // A base of 2.5, plus 1.1 a month, plus 0.05 for each point away from 100 %. "105%" over
      // "3M" gives 2.5 + 3.3 + 0.25 = 6.05 %.
      const double rate = 2.5 + monthsOf(term) * 1.1 + std::abs(structOf(structure) - 100) * 0.05;
      quote["optionRate"] = utf8(QString::number(rate, 'f', 2) + QLatin1Char('%'));
      quote["status"] = kEnquiryReplied;
      // Open to an order until one quote of the enquiry is ordered.
      quote["isOrder"] = 1;
      quote["orderState"] = kQuoteNotOrdered;
      quote["statusStr"] = utf8(enquiryStatusText(kEnquiryReplied));
      quote["replyDate"] = utf8(repliedAt.toString(kDateTime));
      book.quotes.append(quote);
    }
  }
  // The enquiry is changed in place. In quoteDue() it is a row of book.enquiries, which stays put
  // because the loop appends to book.quotes only.
  enquiry["status"] = kEnquiryReplied;
  enquiry["statusStr"] = utf8(enquiryStatusText(kEnquiryReplied));
  enquiry["replyDate"] = utf8(repliedAt.toString(kDateTime));
}

Json OptionDesk::newOrder(qint64 userId, int orderType, const QString& principal, int priceType,
                          const QString& orderPrice, const QString& orderTime, const QDateTime& at) {
  // One number serves as id and uids and ends the order number too: id 7001 placed on 5 March 2024
  // gives OP202403057001.
  const qint64 id = nextOrderId_++;
  Json o = Json::object();
  o["id"] = id;
  o["uids"] = id;
  o["orderNo"] = utf8(QStringLiteral("OP%1%2").arg(at.toString(QStringLiteral("yyyyMMdd"))).arg(id));
  o["orderType"] = orderType;
  o["principal"] = utf8(principal);
  o["priceType"] = priceType;
  o["accountCurrency"] = "";
  // Only the field that belongs to the price type is filled. An order at market gets an empty
  // price and a null time.
  o["orderPrice"] = priceType == kByPrice ? Json(utf8(orderPrice)) : Json("");
  o["orderTime"] = priceType == kByTimeWindow ? Json(utf8(orderTime)) : Json(nullptr);
  o["createDate"] = utf8(at.toString(kDateTime));
  o["inquiryUid"] = nullptr;
  o["frozenFee"] = "0";
  // Stays null until an exercise names its position or fill() opens one, so readers test for an
  // integer before they use it.
  o["optionUid"] = nullptr;
  o["orderState"] = kOrderRiskCheck;
  o["changeState"] = 0;
  o["stockId"] = nullptr;
  o["inquiryItemUid"] = nullptr;
  o["userId"] = userId;
  o["orderStateStr"] = "";
  o["principalDeal"] = "";
  o["orderPriceDeal"] = "";
  o["principalEn"] = "0";  // the available principal, filled in as the row is answered
  o["principalAppleEn"] = "0";
  o["principalAppleXq"] = "0";
  o["innerCode"] = "";
  o["structs"] = "100%";
  o["contractNo"] = "";
  o["timeLimit"] = "";
  o["priceTypeStr"] = utf8(priceTypeText(priceType));
  o["optionStyleStr"] = "欧式";
  o["optionCateStr"] = "看涨";
  o["canUpdate"] = 1;
  o["ykMoney"] = "";
  o["optionRate"] = nullptr;
  o["exerciseDate"] = nullptr;
  // Any kind but an opening is labelled an exercise here; createOrder() refuses other kinds before
  // it stores the order.
  o["orderTypeStr"] = orderType == kOpen ? "建仓" : "行权";
  o["stockName"] = nullptr;
  o["stockCode"] = nullptr;
  o["statusStr"] = "";
  o["cny"] = nullptr;
  // Overrides the first values written above: the texts get filled and canUpdate drops from 1 to
  // 0.
  setOrderState(o, kOrderRiskCheck);
  return o;
}

// Keeps the state, its two texts and canUpdate in step, so states should be changed through here.
// It schedules nothing: a caller that wants the order to move on must also enter a due time.
void OptionDesk::setOrderState(Json& order, int state) {
  order["orderState"] = state;
  order["orderStateStr"] = utf8(orderStateText(state));
  order["statusStr"] = utf8(orderStateText(state));
  // Only a trading order may be changed or revoked: before it the desk still
  // checks it, while a change runs the desk works on that.
  order["canUpdate"] = state == kOrderTrading ? 1 : 0;
}

bool OptionDesk::held(const Json& order) {
  const int state = order["orderState"].get<int>();
  // Covers risk check, confirming, trading and changing. Traded, done and closed orders are final:
  // moveOrders() drops them and fill() refuses them.
  return state >= kOrderRiskCheck && state <= kOrderChanging;
}

// Brings the waiting orders up to the present, or with all set straight to trading whatever their
// due times. Calling it again at once changes nothing, so a handler can call it freely before it
// reads an order.
void OptionDesk::moveOrders(Book& book, bool all) {
  const QDateTime now = QDateTime::currentDateTime();
  for (auto it = book.orderDue.begin(); it != book.orderDue.end();) {
    Json* order = byId(book.orders, "id", it.key());
    // Each step comes kOrderStepSecs after the one before, however much later
    // the order is looked at: risk check, then confirmation, then trading; a
    // change returns to trading.
    while (order && held(*order) && (*order)["orderState"] != kOrderTrading && (all || it.value() <= now)) {
      // Risk check leads to confirming; confirming and changing both lead to trading, where the
      // loop ends.
      setOrderState(*order, (*order)["orderState"] == kOrderRiskCheck ? kOrderConfirming : kOrderTrading);
      // The next due time is counted from the last one, not from now. An order first looked at
      // after two step lengths therefore takes both steps in one call.
      it.value() = it.value().addSecs(kOrderStepSecs);
    }
    if (!order || !held(*order) || (*order)["orderState"] == kOrderTrading)
      it = book.orderDue.erase(it);
    else
      ++it;
  }
}

Json OptionDesk::advance(qint64 userId) {
  Book& b = book(userId);
  // Counted before the move, since moveOrders() removes the entries it finishes. An order counts
  // once, even if it takes two steps to reach trading.
  qint64 moving = 0;
  for (auto it = b.orderDue.cbegin(); it != b.orderDue.cend(); ++it) {
    const Json* order = byId(b.orders, "id", it.key());
    moving += order && held(*order) && (*order)["orderState"] != kOrderTrading ? 1 : 0;
  }
  moveOrders(b, /*all=*/true);
  return Json{{"ok", true}, {"advanced", moving}};
}

void OptionDesk::quoteDue(Book& book, bool all) {
  const QDateTime now = QDateTime::currentDateTime();
  for (auto it = book.quoteDue.begin(); it != book.quoteDue.end();) {
    // The due times are keyed by the enquiry's uids, whereas those of the orders use id.
    Json* enquiry = byId(book.enquiries, "uids", it.key());
    if (enquiry && (all || it.value() <= now)) {
      // Quoted when it fell due, however much later it is looked at.
      quoteEnquiry(book, *enquiry, std::min(it.value(), now));
      // Removing the entry is what makes an enquiry get its quotes once; if it stayed, the next
      // call would append a second set.
      it = book.quoteDue.erase(it);
    } else {
      ++it;
    }
  }
}

Json OptionDesk::quoteNow(qint64 userId) {
  Book& b = book(userId);
  // Read first, because the call below takes the quoted entries out.
  const qsizetype waiting = b.quoteDue.size();
  quoteDue(b, /*all=*/true);
  return Json{{"ok", true}, {"quoted", waiting}};
}

Json OptionDesk::fill(qint64 userId, qint64 orderId) {
  Book& b = book(userId);
  // Brings the state up to date first. The order need not have reached trading: one still in risk
  // check or being changed can be filled as well.
  moveOrders(b);
  Json* order = byId(b.orders, "id", orderId);
  if (!order || !held(*order)) return Json{{"ok", false}, {"msg", "no order the desk still holds"}};
  const double notional = amountOf(text(*order, "principal")).value_or(0);
  if ((*order)["orderType"] == kOpen) {
    // Looked up again when the order fills, so a stock that is no longer in state 1 stops the fill
    // and leaves the order as it was.
    const Instrument* stock = stockOf((*order)["stockId"].get<qint64>());
    if (!stock) return Json{{"ok", false}, {"msg", "the order's stock is gone"}};
    // The trade day is today, and the due date follows from the term the order took over from its
    // quote.
    Json position = newPosition(*stock, kPositionInForce, QString::number(notional, 'f', 0), 0,
                                text(*order, "timeLimit"));
    position["canNominalPrincipal"] = utf8(QString::number(notional, 'f', 0));
    position["struct"] = (*order)["structs"];
    position["structStr"] = (*order)["structs"];
    position["optionRate"] = (*order)["optionRate"];
    position["feeRate"] = (*order)["optionRate"];
    position["accountCurrency"] = (*order)["cny"];
    (*order)["optionUid"] = position["id"];
    // From here on the order is no longer held, so a due time it still has is dropped by the next
    // moveOrders(). Adding the position below does not disturb the order pointer, as the two live
    // in separate lists.
    setOrderState(*order, kOrderTraded);
    b.positions.prepend(position);
    return Json{{"ok", true}, {"positionId", position["id"]}};
  }
  // An exercise order names its position by id. The type is tested first because the field starts
  // as null.
  Json* position = (*order)["optionUid"].is_number_integer()
                       ? byId(b.positions, "id", (*order)["optionUid"].get<qint64>())
                       : nullptr;
  if (!position) return Json{{"ok", false}, {"msg", "the exercised position is gone"}};
  // An exercise takes its notional off the position; all of it ends it.
  const double left = std::max(0.0, amountOf(text(*position, "canNominalPrincipal")).value_or(0) - notional);
  (*position)["canNominalPrincipal"] = utf8(QString::number(left, 'f', 0));
  // With 2000000 open, an exercise of 500000 leaves 1500000 and the position returns to force; one
  // of 2000000 or more leaves 0 and ends it. Either way it leaves the review state that
  // createOrder() set.
  const int status = left > 0 ? kPositionInForce : kPositionExercised;
  (*position)["status"] = status;
  (*position)["statusStr"] = utf8(positionStatusText(status));
  (*position)["isCanNominal"] = status == kPositionInForce ? 1 : 0;
  setOrderState(*order, kOrderDone);
  return Json{{"ok", true}, {"positionId", (*position)["id"]}};
}

Json OptionDesk::owned(qint64 userId) {
  Book& b = book(userId);
  moveOrders(b);
  Json positions = Json::array();
  Json ended = Json::array();
  for (const Json& p : b.positions) (positionEnded(p) ? ended : positions).push_back(p["id"]);
  Json orders = Json::array();
  for (const Json& o : b.orders) orders.push_back(o["id"]);
  Json enquiries = Json::array();
  // Both numbers are listed because enquiries() looks a single one up by id, while enquiryQuotes()
  // asks for uids.
  for (const Json& e : b.enquiries) enquiries.push_back(Json{{"id", e["id"]}, {"uids", e["uids"]}});
  Json result = Json::object();
  result["ok"] = true;
  result["positions"] = std::move(positions);
  result["ended"] = std::move(ended);
  result["orders"] = std::move(orders);
  result["enquiries"] = std::move(enquiries);
  return result;
}

// Positions.

ApiReply OptionDesk::positions(const ApiRequest& request, Session& session) {
  if (foreignUser(request, session)) return wrongUser(request);
  const QString status = request.text("status").trimmed();
  const QString contract = request.text("contractno").trimmed();
  Json rows = Json::array();
  for (const Json& p : book(session.userId).positions) {
    if (positionEnded(p)) continue;
    // Compared as text, so a status that is no number matches no position instead of being
    // ignored.
    if (!status.isEmpty() && QString::number(p["status"].get<int>()) != status) continue;
    if (!contract.isEmpty() && !text(p, "contractNo").contains(contract, Qt::CaseInsensitive)) continue;
    if (!matchesStock(p, request.text("codeOrName"), "code", "commodity")) continue;
    rows.push_back(p);
  }
  return businessOk(rows, request.say("成功", "success"));
}

// The mirror of positions(), for ended ones. If "name" is present it wins over "contractno", even
// when it is empty.
ApiReply OptionDesk::endedPositions(const ApiRequest& request, Session& session) {
  if (foreignUser(request, session)) return wrongUser(request);
  // The history names the contract number "name" and bounds the trade date.
  const QString contract = request.has("name") ? request.text("name").trimmed() : request.text("contractno").trimmed();
  Json rows = Json::array();
  for (const Json& p : book(session.userId).positions) {
    if (!positionEnded(p)) continue;
    if (!contract.isEmpty() && !text(p, "contractNo").contains(contract, Qt::CaseInsensitive)) continue;
    if (!matchesStock(p, request.text("codeOrName"), "code", "commodity")) continue;
    if (!inRange(p, "tradeDate", request.text("startDate"), request.text("endDate"))) continue;
    rows.push_back(p);
  }
  return businessOk(rows, request.say("成功", "success"));
}

ApiReply OptionDesk::positionDetail(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  // Only the session user's book is searched, so another user's position gives the same answer as
  // an id that does not exist.
  const Json* position = id ? byId(book(session.userId).positions, "id", *id) : nullptr;
  if (!position) return unknownPosition(request);
  return businessOk(*position, request.say("成功", "success"));
}

ApiReply OptionDesk::attachFiles(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  Json* position = id ? byId(book(session.userId).positions, "id", *id) : nullptr;
  if (!position) return unknownPosition(request);
  const Json files = request.params.value("file", Json());
  if (!files.is_array() || files.empty()) return failed(request, "请上传文件", "No document was attached");
  // Every document must be an upload of this user.
  QStringList names;
  // All documents are checked and their names gathered before the position is touched, so one bad
  // entry in a list of several leaves it unchanged.
  for (const Json& file : files) {
    if (!file.is_object() || !file.value("url", Json()).is_string()) return failed(request, "参数错误", "Invalid request");
    const QString objectId = fromUtf8(file["url"].get<std::string>());
    // The lookup takes the user's id along with the object id, which ties the document to the
    // session's user.
    const Uploads::Stored* stored = uploads_.find(objectId, session.userId);
    if (!stored) return failed(request, "文件不存在", "No such uploaded file");
    // The document keeps the name the upload was given here, whatever
    // name the request says.
    names << stored->fileName;
  }
  // The first name takes file1 if that is free; the others go to file2, where the last one stays.
  // With file1 already filled, a single new document lands in file2.
  for (const QString& name : names) {
    if (text(*position, "file1").isEmpty())
      (*position)["file1"] = utf8(name);
    else
      (*position)["file2"] = utf8(name);
  }
  // A signed document puts a new position up for review.
  if ((*position)["status"] == kPositionAwaitingUpload) {
    (*position)["status"] = kPositionReviewNew;
    (*position)["statusStr"] = utf8(positionStatusText(kPositionReviewNew));
  }
  Json data = Json::object();
  data["id"] = *id;
  data["file1"] = (*position)["file1"];
  data["file2"] = (*position)["file2"];
  return businessOk(data, request.say("上传成功", "Documents attached"));
}

// Enquiries.

ApiReply OptionDesk::enquire(const ApiRequest& request, Session& session) {
  if (foreignUser(request, session)) return wrongUser(request);
  const Instrument* stock = stockOf(request.integer("commodityId").value_or(0));
  if (!stock) return failed(request, "请选择标的", "Choose an underlying stock");
  const QString principal = request.text("principal").trimmed();
  // The principal is checked as text in units of 10,000, and that same text is stored.
  if (!offeredPrincipal(principal)) return failed(request, "请输入正确的名义本金", "Enter a valid notional principal");
  const QString structs = request.text("structs").trimmed();
  const QString terms = request.text("timeLimit").trimmed();
  if (!offeredStructures(structs)) return failed(request, "结构不正确", "Invalid structure");
  if (!offeredTerms(terms)) return failed(request, "期限不正确", "Invalid term");
  const QString exerciseDate = request.text("exerciseDate").trimmed();
  if (exerciseDate != QLatin1String("1") && exerciseDate != QLatin1String("5"))
    return failed(request, "行权日不正确", "Invalid exercise date");
  // The book and its counters are first used after all checks, so a refused enquiry takes no
  // number and leaves nothing behind.
  Book& b = book(session.userId);
  const QDateTime now = QDateTime::currentDateTime();
  Json enquiry = newEnquiry(*stock, session.userId, principal, structs, terms, exerciseDate, request.text("remark"), now);
  // The desk quotes a little later, as a dealer would.
  b.quoteDue.insert(enquiry["uids"].get<qint64>(), now.addSecs(kQuoteDelaySecs));
  // Stored as a copy, so the reply below shows the enquiry still waiting; its quotes turn up once
  // a later call finds it due.
  b.enquiries.prepend(enquiry);
  return businessOk(enquiry, request.say("询价成功", "Enquiry sent"));
}

ApiReply OptionDesk::enquiries(const ApiRequest& request, Session& session) {
  if (foreignUser(request, session)) return wrongUser(request);
  Book& b = book(session.userId);
  // Replies that have fallen due are entered first; otherwise the status filter and the list would
  // still show those enquiries as waiting.
  quoteDue(b);
  Json rows = Json::array();
  // A request for one enquiry ignores the filters and gets either a single row with count 1 or a
  // refusal.
  if (request.has("id")) {
    const auto id = request.integer("id");
    const Json* enquiry = id ? byId(b.enquiries, "id", *id) : nullptr;
    if (!enquiry) return unknownEnquiry(request);
    rows.push_back(*enquiry);
    return listWithCount(request, std::move(rows), 1, false);
  }
  const qint64 status = request.integer("status").value_or(0);
  for (const Json& e : b.enquiries) {
    // Status 0, also used when none is sent, lets each enquiry through.
    if (status != 0 && e["status"].get<int>() != status) continue;
    if (!matchesStock(e, request.text("codeOrName"), "stockCode", "stockName")) continue;
    if (!inRange(e, "createDate", request.text("startTime"), request.text("endTime"))) continue;
    rows.push_back(e);
  }
  // Counted before the call, because the rows are moved away in the same argument list.
  const qint64 count = qint64(rows.size());
  return listWithCount(request, std::move(rows), count, false);
}

ApiReply OptionDesk::enquiryQuotes(const ApiRequest& request, Session& session) {
  const auto uids = request.integer("uids");
  Book& b = book(session.userId);
  quoteDue(b);
  // The uids must belong to an enquiry of this user. One still waiting for its reply is accepted
  // and gives an empty list with count 0.
  if (!uids || !byId(b.enquiries, "uids", *uids)) return unknownEnquiry(request);
  Json rows = Json::array();
  for (const Json& quote : b.quotes)
    if (quote["inquiryUid"] == *uids) rows.push_back(quote);
  const qint64 count = qint64(rows.size());
  return listWithCount(request, std::move(rows), count, false);
}

ApiReply OptionDesk::importEnquiries(const ApiRequest& request, Session& session) {
  // The form names its sender as "uid".
  if (request.has("uid") && request.integer("uid") != session.userId) return wrongUser(request);
  const FormPart* file = request.file("file");
  if (!file || file->data.isEmpty()) return failed(request, "请选择文件", "No file was sent");
  const QString name = file->fileName->toLower();
  // A workbook by its name and by its bytes: an .xlsx is a ZIP archive, an
  // .xls a compound document. The sheet is read, never kept.
  const bool zip = file->data.startsWith("PK\x03\x04");
  // The signature contains no zero byte, so it can be compared as an ordinary C string.
  const bool compound = file->data.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  // The ending and the signature must agree: a compound document named ".xlsx" is refused just
  // like a text file named ".xls".
  if (!(name.endsWith(QLatin1String(".xlsx")) && zip) && !(name.endsWith(QLatin1String(".xls")) && compound))
    return failed(request, "请上传Excel文件", "Upload an Excel file");
  if (file->data.size() > Uploads::kMaxFileBytes) return failed(request, "文件过大", "The file is too large");
  // The desk works the sheet through and posts its quotes later.
  return businessOk(nullptr, request.say("导入成功，询价结果请稍后在询价列表查看",
                                         "Imported; the quotes will appear in the enquiry list"));
}

// Orders.

ApiReply OptionDesk::createOrder(const ApiRequest& request, Session& session) {
  if (foreignUser(request, session)) return wrongUser(request);
  Book& b = book(session.userId);
  const qint64 orderType = request.integer("orderType").value_or(0);
  const qint64 priceType = request.integer("priceType").value_or(0);
  const QString principal = request.text("principal").trimmed();
  // Here the principal is in currency units and may have decimals, unlike that of an enquiry.
  if (!amountOf(principal)) return failed(request, "请输入正确的名义本金", "Enter a valid notional principal");
  if (const auto fault = pricingFault(priceType, request.text("orderPrice"), request.text("orderTime")))
    return failed(request, fault->first, fault->second);

  const QDateTime now = QDateTime::currentDateTime();
  // The order is built before the branch checks and added to the book only at the end. A refusal
  // further down drops it, though its number is used up.
  Json order = newOrder(session.userId, int(orderType), principal, int(priceType), request.text("orderPrice").trimmed(),
                        request.text("orderTime").trimmed(), now);
  const Instrument* stock = nullptr;
  if (orderType == kOpen) {
    // Due replies are entered before a quote is looked up, both so that it can be found and
    // because new quotes could move the rows a pointer leads to.
    quoteDue(b);
    const auto itemUid = request.integer("inquiryItemUid");
    Json* quote = itemUid ? byId(b.quotes, "uids", *itemUid) : nullptr;
    if (!quote) return unknownEnquiry(request);
    Json* enquiry = byId(b.enquiries, "uids", (*quote)["inquiryUid"].get<qint64>());
    // An enquiry can be ordered once: the first order sets it to ordered, and a second one on
    // another of its quotes is stopped here.
    if (!enquiry || (*enquiry)["status"] != kEnquiryReplied)
      return failed(request, "该询价不可下单", "This enquiry can no longer be ordered");
    // A missing commodityId also differs from the quote's stock and is refused.
    if (request.integer("commodityId") != (*quote)["stockId"].get<qint64>())
      return failed(request, "标的不一致", "The stock does not match the enquiry");
    stock = stockOf((*quote)["stockId"].get<qint64>());
    order["inquiryUid"] = (*enquiry)["uids"];
    order["inquiryItemUid"] = *itemUid;
    // Rate, structure, term and exercise date come from the stored quote and not from the request,
    // so the order holds what the desk quoted.
    order["optionRate"] = (*quote)["optionRate"];
    order["structs"] = (*quote)["structs"];
    order["timeLimit"] = (*quote)["timeLimit"];
    order["exerciseDate"] = (*quote)["exerciseDate"];
    order["frozenFee"] = utf8(request.text("frozenFee").trimmed().isEmpty() ? QStringLiteral("0")
                                                                               : request.text("frozenFee").trimmed());
    // The notional the client opened with bounds a later change.
    if (request.has("principalEn")) order["principalAppleEn"] = utf8(request.text("principalEn"));
    (*enquiry)["status"] = kEnquiryOrdered;
    (*enquiry)["statusStr"] = utf8(enquiryStatusText(kEnquiryOrdered));
    (*enquiry)["isOrder"] = 1;
    (*enquiry)["orderState"] = kOrderRiskCheck;
    (*enquiry)["orderStateStr"] = utf8(orderStateText(kOrderRiskCheck));
    // All quotes of the enquiry are closed to orders, and the chosen one is also marked: of four
    // quotes, four get isOrder 0 and one gets kQuoteOrdered.
    for (Json& other : b.quotes) {
      if (other["inquiryUid"] != (*enquiry)["uids"]) continue;
      other["isOrder"] = 0;
      if (other["uids"] == *itemUid) other["orderState"] = kQuoteOrdered;
    }
  } else if (orderType == kExercise) {
    const auto id = request.integer("id");
    Json* position = id ? byId(b.positions, "id", *id) : nullptr;
    if (!position) return unknownPosition(request);
    // Since the position goes into review below, a second exercise is refused until the first one
    // is filled in part or revoked.
    if ((*position)["status"] != kPositionInForce) return failed(request, "该持仓不可行权", "This position cannot be exercised");
    stock = market_.byInnerCode(text(*position, "innerCode"));
    order["optionUid"] = *id;
    order["contractNo"] = (*position)["contractNo"];
    order["timeLimit"] = (*position)["timeLimit"];
    order["optionRate"] = (*position)["optionRate"];
    order["ykMoney"] = utf8(request.text("ykMoney"));
    order["structs"] = (*position)["struct"];
    // Records how much could be exercised when the order was placed; the position's own figure
    // goes down only in fill().
    order["principalAppleXq"] = (*position)["canNominalPrincipal"];
    (*position)["status"] = kPositionReviewExercise;
    (*position)["statusStr"] = utf8(positionStatusText(kPositionReviewExercise));
  } else {
    // No refusal follows the changes made in the two branches above, so a refused request does not
    // leave an enquiry ordered or a position in review.
    return failed(request, "订单类型不正确", "Invalid order type");
  }
  if (stock) {
    order["stockId"] = stock->id;
    order["stockName"] = utf8(stock->name);
    order["stockCode"] = utf8(stock->code);
    order["innerCode"] = utf8(stock->innerCode);
    order["accountCurrency"] = utf8(familyCurrency(stock->family));
  }
  // This currency comes from the request. orderRow() uses it to ask for the available principal,
  // and fill() copies it to the new position.
  order["cny"] = utf8(request.text("cny"));
  // Placed at the front to keep the list newest first. The list gets a copy, so later changes to
  // the local order would not reach the book.
  b.orders.prepend(order);
  // The desk checks the order's risk, then confirms it; then it trades.
  b.orderDue.insert(order["id"].get<qint64>(), now.addSecs(kOrderStepSecs));
  Json data = Json::object();
  data["id"] = order["id"];
  data["orderNo"] = order["orderNo"];
  return businessOk(data, request.say("下单成功", "Order placed"));
}

ApiReply OptionDesk::modifyOrder(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  Book& b = book(session.userId);
  // An order whose steps have fallen due becomes trading here; without this call canUpdate could
  // still be 0 and the change would be refused.
  moveOrders(b);
  Json* order = id ? byId(b.orders, "id", *id) : nullptr;
  if (!order) return unknownOrder(request);
  if ((*order)["canUpdate"] != 1) return failed(request, "该订单不可修改", "This order can no longer be changed");
  const QString principal = request.text("principal").trimmed();
  if (!amountOf(principal)) return failed(request, "请输入正确的名义本金", "Enter a valid notional principal");
  const qint64 priceType = request.integer("priceType").value_or(0);
  // The last check before the fields are written, so a refused change leaves the order as it was.
  if (const auto fault = pricingFault(priceType, request.text("orderPrice"), request.text("orderTime")))
    return failed(request, fault->first, fault->second);
  (*order)["principal"] = utf8(principal);
  (*order)["priceType"] = priceType;
  (*order)["priceTypeStr"] = utf8(priceTypeText(priceType));
  (*order)["orderPrice"] = priceType == kByPrice ? utf8(request.text("orderPrice").trimmed()) : "";
  (*order)["orderTime"] = priceType == kByTimeWindow ? Json(utf8(request.text("orderTime").trimmed())) : Json(nullptr);
  // Without a new fee in the request the order keeps the one it had.
  if (request.has("frozenFee")) (*order)["frozenFee"] = utf8(request.text("frozenFee").trimmed());
  (*order)["changeState"] = 1;
  // The desk takes the change on, then the order trades again.
  setOrderState(*order, kOrderChanging);
  // A trading order has no due time left, so this enters a new one. After one step the order
  // trades again, and until then canUpdate is 0, which refuses a second change or a revocation.
  b.orderDue.insert(*id, QDateTime::currentDateTime().addSecs(kOrderStepSecs));
  return businessOk(nullptr, request.say("修改成功", "Order changed"));
}

ApiReply OptionDesk::revokeOrder(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  Book& b = book(session.userId);
  // Needed for the test of canUpdate below, as in modifyOrder().
  moveOrders(b);
  Json* order = id ? byId(b.orders, "id", *id) : nullptr;
  if (!order) return unknownOrder(request);
  if ((*order)["canUpdate"] != 1) return failed(request, "该订单不可撤销", "This order can no longer be revoked");
  // Closed is final: the order is no longer held, so it can be neither moved on nor filled.
  setOrderState(*order, kOrderClosed);
  // A revoked exercise leaves the position in force again.
  if ((*order)["orderType"] == kExercise && (*order)["optionUid"].is_number_integer()) {
    if (Json* position = byId(b.positions, "id", (*order)["optionUid"].get<qint64>())) {
      (*position)["status"] = kPositionInForce;
      (*position)["statusStr"] = utf8(positionStatusText(kPositionInForce));
    }
  }
  return businessOk(nullptr, request.say("撤单成功", "Order revoked"));
}

ApiReply OptionDesk::orders(const ApiRequest& request, Session& session) {
  if (foreignUser(request, session)) return wrongUser(request);
  const qint64 status = request.integer("status").value_or(0);
  const qint64 orderType = request.integer("orderType").value_or(0);
  const QString orderNo = request.text("orderNo").trimmed();
  const qint64 pageNum = std::max<qint64>(1, request.integer("pageNum").value_or(1));
  // Ten rows by default. A size of 0 or less becomes 1 and one above 100 becomes 100, so the page
  // arithmetic below has a positive size.
  const qint64 pageSize = std::clamp<qint64>(request.integer("pageSize").value_or(10), 1, 100);
  Book& b = book(session.userId);
  // The states are brought up to date before the status filter looks at them.
  moveOrders(b);
  // Holds pointers into b.orders instead of copies, so that list must not change before the page
  // is built.
  QList<const Json*> matching;
  for (const Json& o : b.orders) {
    if (status != 0 && o["orderState"].get<int>() != status) continue;
    if (orderType != 0 && o["orderType"].get<int>() != orderType) continue;
    if (!orderNo.isEmpty() && !text(o, "orderNo").contains(orderNo, Qt::CaseInsensitive)) continue;
    if (!matchesStock(o, request.text("codeOrName"), "stockCode", "stockName")) continue;
    if (!inRange(o, "createDate", request.text("startTime"), request.text("endTime"))) continue;
    matching.append(&o);
  }
  Json rows = Json::array();
  // Page 2 of size 10 covers indexes 10 to 19; with 13 matches it gives three rows. A page past
  // the end gives none, and the count still reports 13.
  for (qint64 i = (pageNum - 1) * pageSize; i < matching.size() && i < pageNum * pageSize; ++i)
    rows.push_back(orderRow(session.userId, *matching[i]));
  return listWithCount(request, std::move(rows), matching.size(), true);
}

void OptionDesk::setAvailablePrincipal(
    std::function<std::optional<double>(qint64 userId, const QString& currency)> source) {
  // The source is optional: while none is set, orderRow() answers 0.00.
  availablePrincipal_ = std::move(source);
}

Json OptionDesk::orderRow(qint64 userId, const Json& order) const {
  // Works on a copy, so the amount is worked out afresh for each answer and the stored order keeps
  // its own value.
  Json row = order;
  // What the client may spend now, in the order's account currency; never
  // the notional the order was sent with.
  const std::optional<double> available =
      availablePrincipal_ && order["cny"].is_string() ? availablePrincipal_(userId, text(order, "cny")) : std::nullopt;
  // No source, an order without a currency text and a source that returns nothing all end up as
  // "0.00".
  row["principalEn"] = utf8(QString::number(available.value_or(0), 'f', 2));
  return row;
}

ApiReply OptionDesk::orderDetail(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  Book& b = book(session.userId);
  moveOrders(b);
  const Json* order = id ? byId(b.orders, "id", *id) : nullptr;
  if (!order) return unknownOrder(request);
  // Goes through orderRow() like the list does, so both show the available principal in the same
  // way.
  return businessOk(orderRow(session.userId, *order), request.say("成功", "success"));
}

}  // namespace sandbox
