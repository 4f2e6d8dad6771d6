/*
 * Keeps, for each user, a money history and a list of financing contracts in memory, and answers
 * the queries and applications made on them. A user's state is made up on first use by stateOf and
 * seed, and later calls read and change that same state until reset drops it. History queries all
 * pass through flowReply, which filters, sorts and renders the entries. A contract moves by its
 * status word: the user's requests put it into a waiting status, reviewControl plays the house's
 * decision, and sign ends a termination. Most steps therefore refuse a contract that is not in the
 * status the step before leaves behind.
 */
#include "account_centre.h"

#include <algorithm>
#include <cmath>

#include "rng.h"

namespace sandbox {

// Fills every field from its arguments except ref, which is left at its default. An entry that
// settleFlow must find later needs its ref set separately.
FlowEntry FlowEntry::make(FlowGroup group, int type, const QDateTime& at, const char* typeZh, const char* typeEn,
                          const char* statusZh, const char* statusEn, int status, Json json) {
  FlowEntry e;
  e.group = group;
  e.type = type;
  e.at = at;
  e.typeZh = QString::fromUtf8(typeZh);
  e.typeEn = QString::fromUtf8(typeEn);
  e.statusZh = QString::fromUtf8(statusZh);
  e.statusEn = QString::fromUtf8(statusEn);
  e.status = status;
  e.json = std::move(json);
  return e;
}

namespace {

// Refusals of the user-facing methods share this one business code, so only the message tells them
// apart. The test controls answer with HTTP statuses 400 and 404 instead.
ApiReply failed(const QString& msg) { return businessError(kCodeFailed, msg); }

// Amounts that leave as text have exactly two decimals, so 1200 becomes "1200.00".
QString money(double value) { return QString::number(value, 'f', 2); }
// Rounds to two decimals but stays a number, for amounts that are added up further or sent as JSON
// numbers: 1200.456 becomes 1200.46.
double cents(double value) { return std::round(value * 100.0) / 100.0; }
QString stamp(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// A date not set yet, such as the start of a contract still under review, becomes an empty string.
QString day(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

// One option of a financing term: the id that requests and contracts carry, and its text in both
// languages.
struct Choice {
  const char* id;
  const char* zh;
  const char* en;
};

// The house's financing terms: ratios, periods (months), and the warning
// and closing lines and yearly rate of each ratio.
constexpr Choice kRatios[] = {{"1", "1:2", "1:2"}, {"2", "1:3", "1:3"}, {"3", "1:4", "1:4"}};
// The id is also the number of months: review and statusControl convert it to an integer to work
// out the expiry date, so a new row needs a numeric id.
constexpr Choice kMonths[] = {{"1", "1个月", "1 month"}, {"3", "3个月", "3 months"},
                              {"6", "6个月", "6 months"}, {"12", "12个月", "12 months"}};
// This table and the two below are keyed by the ratio text such as "1:3", not by the ratio id "2".
// A ratio added to kRatios needs a row in each, or its contracts show empty lines and an empty
// rate.
constexpr Choice kWarnLines[] = {{"1:2", "130%", "130%"}, {"1:3", "125%", "125%"}, {"1:4", "120%", "120%"}};
constexpr Choice kCloseLines[] = {{"1:2", "115%", "115%"}, {"1:3", "110%", "110%"}, {"1:4", "108%", "108%"}};
constexpr Choice kYearRates[] = {{"1:2", "6.80%", "6.80%"}, {"1:3", "7.20%", "7.20%"}, {"1:4", "7.80%", "7.80%"}};

// Returns a pointer into the constant table, which stays valid for the whole run, or null when the
// id has no row. Callers use the null as their check of request input.
template <std::size_t N>
const Choice* find(const Choice (&choices)[N], const QString& id) {
  for (const Choice& c : choices)
    if (id == QLatin1String(c.id)) return &c;
  return nullptr;
}

// Text of an option in the request's language, and an empty string for an unknown id, so rendering
// a contract does not fail on one.
template <std::size_t N>
QString content(const Choice (&choices)[N], const QString& id, const ApiRequest& request) {
  const Choice* c = find(choices, id);
  return c ? request.say(c->zh, c->en) : QString();
}

// Keeps the order of the table, which is thus the order the client receives.
template <std::size_t N>
Json choiceList(const Choice (&choices)[N], const ApiRequest& request) {
  Json list = Json::array();
  for (const Choice& c : choices) list.push_back({{"ID", c.id}, {"Content", utf8(request.say(c.zh, c.en))}});
  return list;
}

// The ratio "1:n" lends n - 1 times the client's own money.
double lendingFactor(const QString& rateId) {
  // The part after the colon is the whole, so "1:4" gives 4 - 1 = 3 and 200000 of own money
  // borrows 600000. An unknown id gives 0, which means nothing is lent.
  const Choice* c = find(kRatios, rateId);
  return c ? QString::fromLatin1(c->zh).section(QLatin1Char(':'), 1).toDouble() - 1.0 : 0.0;
}

struct StatusText {
  const char* val;
  const char* zh;
  const char* en;
};
// These words are what contracts store and the methods compare. The table is also the list of
// statuses that statusControl accepts.
constexpr StatusText kStatuses[] = {
    {"applyCheck", "待审核", "Pending review"},               {"applyFail", "审核拒绝", "Review rejected"},
    {"effect", "生效中", "In force"},                         {"changeCheck", "变更待审核", "Change pending review"},
    {"stopCheck", "终止待审核", "Termination pending review"}, {"stopSign", "待签署", "Awaiting signature"},
    {"stop", "已终止", "Terminated"},                          {"expire", "已到期", "Expired"},
};

// A status without a row is shown as its raw word rather than as an empty text.
QString statusText(const QString& val, const ApiRequest& request) {
  for (const StatusText& s : kStatuses)
    if (val == QLatin1String(s.val)) return request.say(s.zh, s.en);
  return val;
}

// Type 3 and every other value but 1 and 2 read as a fixed term. changeRate, renewal and the
// change button test for exactly 3 when they refuse a change.
QString renewalText(int type, const ApiRequest& request) {
  switch (type) {
    case 1: return request.say("到期自动续约", "Renew automatically at expiry");
    case 2: return request.say("到期终止", "End at expiry");
    default: return request.say("固定期限", "Fixed term");
  }
}

// Dates of a capital-flow query; nothing when one is missing, malformed or
// they are the wrong way round.
std::optional<std::pair<QDate, QDate>> dateRange(const ApiRequest& request, const char* startKey, const char* endKey) {
  // Both dates must have the exact form yyyy-MM-dd. Equal dates pass and ask for a single day.
  const QDate start = QDate::fromString(request.text(startKey), QStringLiteral("yyyy-MM-dd"));
  const QDate end = QDate::fromString(request.text(endKey), QStringLiteral("yyyy-MM-dd"));
  if (!start.isValid() || !end.isValid() || start > end) return std::nullopt;
  return std::make_pair(start, end);
}

// The last weekday before `date`.
QDate lastTradingDay(QDate date) {
  // Steps back once before testing for the weekend, so the given date itself is never the result.
  // A Monday goes to Sunday, Saturday and then Friday, while a Wednesday gives Tuesday.
  date = date.addDays(-1);
  while (date.dayOfWeek() > 5) date = date.addDays(-1);
  return date;
}

}  // namespace

AccountCentre::AccountCentre(Accounts& accounts, const Market& market) : accounts_(accounts), market_(market) {}

// Drops all histories and contracts; each user is seeded again on the next use. Numbering restarts
// too, so the first user touched after a reset gets contracts 7001 and 7002 again.
void AccountCentre::reset() {
  users_.clear();
  nextContractId_ = 7001;
}

// The one way to a user's state, which creates and fills it on the first call. The methods of a
// signed-in user go through here, so they never meet an unseeded user. Contract numbers come from
// a shared counter and so depend on the order in which users are first touched.
AccountCentre::UserState& AccountCentre::stateOf(qint64 userId) {
  auto it = users_.find(userId);
  if (it == users_.end()) {
    it = users_.insert(userId, UserState{});
    seed(userId, *it);
  }
  return *it;
}

// Going through stateOf seeds the user first, so a new entry lands behind the made-up history
// instead of replacing it.
void AccountCentre::addFlow(qint64 userId, FlowEntry entry) { stateOf(userId).flow.append(std::move(entry)); }

// Finishes a waiting entry in place: the first one with this type and ref gets the new status, and
// the keys in settled are added to its JSON or overwrite those there. Other keys stay. Returns
// false when nothing matched.
bool AccountCentre::settleFlow(qint64 userId, int type, const QString& ref, const QString& statusZh,
                               const QString& statusEn, int status, const Json& settled) {
  // Entries built by make carry no ref, so an empty one would match the first seeded entry of the
  // type and settle the wrong one.
  if (ref.isEmpty()) return false;
  for (FlowEntry& e : stateOf(userId).flow) {
    if (e.type != type || e.ref != ref) continue;
    e.statusZh = statusZh;
    e.statusEn = statusEn;
    e.status = status;
    for (auto it = settled.begin(); it != settled.end(); ++it) e.json[it.key()] = it.value();
    return true;
  }
  return false;
}

// Builds the history and contracts of a new user. Amounts and times of day come from a generator
// seeded with the user id, while the days count back from today, so the data stays recent whenever
// the program runs. All draws share one sequence: a draw added or moved changes the values of
// everything after it.
void AccountCentre::seed(qint64 userId, UserState& state) {
  Rng rng(Rng::mix({0xACC0u, std::uint64_t(userId)}));
  const User* user = accounts_.user(userId);
  // A user without a trading account still gets a number, made from the id: user 7 gets "88007".
  const QString accountNo = user && !user->accounts.isEmpty() ? user->accounts.first().accountNo
                                                              : QStringLiteral("8800%1").arg(userId);
  const QDateTime now = QDateTime::currentDateTime();
  // Each call draws an hour and a minute, so call it once per event and reuse the result where
  // several fields must show the same moment.
  auto at = [&](int daysAgo) {
    return QDateTime(now.date().addDays(-daysAgo), QTime(int(rng.between(9, 16)), int(rng.between(0, 59)), 0));
  };
  auto add = [&](FlowGroup group, int type, const QDateTime& when, const char* typeZh, const char* typeEn,
                 const char* statusZh, const char* statusEn, int status, Json json) {
    state.flow.append(FlowEntry::make(group, type, when, typeZh, typeEn, statusZh, statusEn, status, std::move(json)));
  };
  // The keys shared by deposits, withdrawals, transfers and exchanges. Interest, option and
  // dividend entries carry targetMoney and targetCurrency instead and build their own object.
  auto cash = [&](const QDateTime& when, const QString& currency, double amount) {
    Json j = Json::object();
    j["createDate"] = utf8(stamp(when));
    j["currency"] = utf8(currency);
    j["money"] = utf8(money(amount));
    return j;
  };

  // Deposits: the account was funded over the last four months.
  const int depositDays[] = {118, 84, 47, 3};
  for (int i = 0; i < 4; ++i) {
    const QDateTime when = at(depositDays[i]);
    Json j = cash(when, i == 2 ? QStringLiteral("CNH") : QStringLiteral("HKD"), double(rng.between(5, 30)) * 10000.0);
    // Only the newest deposit, three days old, is still being credited. Its checkdate is empty
    // because nobody has checked it yet, while the others were checked an hour after they were
    // made.
    const bool pending = i == 3;
    j["checkdate"] = pending ? "" : utf8(stamp(when.addSecs(3600)));
    j["mark"] = "";
    add(FlowGroup::CashFlow, FlowType::kDeposit, when, "银行转账入金", "Bank transfer deposit",
        pending ? "入账中" : "成功", pending ? "Crediting" : "Successful", pending ? kFlowCrediting : kFlowDone, j);
  }
  // Withdrawals: one paid out, one waiting for review.
  for (int i = 0; i < 2; ++i) {
    const QDateTime when = at(i == 0 ? 61 : 1);
    Json j = cash(when, QStringLiteral("HKD"), double(rng.between(1, 5)) * 10000.0);
    j["checkdate"] = i == 0 ? utf8(stamp(when.addSecs(7200))) : "";
    j["mark"] = "";
    add(FlowGroup::CashFlow, FlowType::kWithdrawal, when, "提现", "Withdrawal", i == 0 ? "成功" : "待审核",
        i == 0 ? "Successful" : "Pending review", i == 0 ? kFlowDone : kFlowWaiting, j);
  }
  // Financing interest, settled on the first of each month.
  for (int m = 1; m <= 3; ++m) {
    // Month m counts back from the current one: on 15 March, m = 1, 2 and 3 give 1 March, 1
    // February and 1 January.
    const QDate first = QDate(now.date().year(), now.date().month(), 1).addMonths(-m + 1);
    if (first > now.date()) continue;
    const QDateTime when(first, QTime(2, 0));
    Json j = Json::object();
    j["createDate"] = utf8(stamp(when));
    // Money that leaves the account is negative in targetMoney; the option premium and the
    // dividend tax follow the same rule.
    j["targetMoney"] = utf8(money(-rng.uniform(800, 2600)));
    j["targetCurrency"] = "HKD";
    j["mark"] = "";
    add(FlowGroup::CashFlow, FlowType::kInterest, when, "融资利息", "Financing interest", "成功", "Successful", 1, j);
  }
  // Option premium paid and income received.
  {
    const QDateTime paid = at(28);
    Json j = Json::object();
    j["createDate"] = utf8(stamp(paid));
    j["targetMoney"] = utf8(money(-rng.uniform(2000, 6000)));
    j["targetCurrency"] = "HKD";
    j["mark"] = "";
    add(FlowGroup::CashFlow, FlowType::kOptionPremium, paid, "期权费", "Option premium", "成功", "Successful", 1, j);
    const QDateTime earned = at(12);
    // The object is used again with a new date and amount. The premium entry keeps its own values,
    // since it was handed a copy.
    j["createDate"] = utf8(stamp(earned));
    j["targetMoney"] = utf8(money(rng.uniform(3000, 9000)));
    add(FlowGroup::CashFlow, FlowType::kOptionIncome, earned, "期权收益", "Option income", "成功", "Successful", 1, j);
  }
  // Trades of Hong Kong stocks: each leaves a fee and a realised result.
  QList<const Instrument*> stocks;
  for (const Instrument& instrument : market_.instruments()) {
    // Four stocks are enough, and the limit also keeps the order numbers below within the ten
    // reserved for each user. With fewer Hong Kong stocks in the market there are fewer trades.
    if (stocks.size() == 4) break;
    if (instrument.kind == Kind::Stock && instrument.family == Family::HongKong) stocks.append(&instrument);
  }
  // Each user has an own block of ten numbers, counted up before use: user 7 gets orders 300071 to
  // 300074 and deals D300071 to D300074.
  qint64 orderNo = 300000 + userId * 10;
  for (int i = 0; i < stocks.size(); ++i) {
    const Instrument& stock = *stocks[i];
    // With four stocks the trades lie 70, 55, 40 and 25 days back.
    const QDateTime when = at(70 - i * 15);
    Json j = Json::object();
    j["createDate"] = utf8(stamp(when));
    j["currency"] = utf8(stock.currency);
    j["orderNo"] = utf8(QString::number(++orderNo));
    j["dealNo"] = utf8(QStringLiteral("D%1").arg(orderNo));
    j["tradeTime"] = utf8(stamp(when));
    j["stockName"] = utf8(stock.name);
    j["stockCode"] = utf8(stock.code);
    j["mark"] = "";
    // The fee and the result are copies of one trade, so they share order number, deal number and
    // time, and the client can match them across the two queries.
    Json fee = j;
    fee["money"] = utf8(money(rng.uniform(50, 180)));
    add(FlowGroup::Fee, FlowType::kFee, when, "交易佣金", "Commission", "成功", "Successful", 1, fee);
    Json result = j;
    result["money"] = utf8(money(rng.uniform(-8000, 12000)));
    add(FlowGroup::ProfitLoss, FlowType::kProfitLoss, when, "卖出盈亏", "Realised P&L", "成功", "Successful", 1,
        result);
  }
  // Dividends and their tax.
  if (!stocks.isEmpty()) {
    const QDateTime when = at(23);
    Json j = Json::object();
    j["createDate"] = utf8(stamp(when));
    j["stockName"] = utf8(stocks.first()->name);
    j["stockCode"] = utf8(stocks.first()->code);
    j["targetCurrency"] = "HKD";
    j["mark"] = "";
    const double dividend = rng.uniform(600, 2400);
    j["targetMoney"] = utf8(money(dividend));
    add(FlowGroup::Equity, FlowType::kDividend, when, "现金股息", "Cash dividend", "成功", "Successful", 1, j);
    // The tax is a tenth of the dividend and has the same time. A dividend of 1000.00 is followed
    // by -100.00.
    j["targetMoney"] = utf8(money(-dividend * 0.1));
    add(FlowGroup::Equity, FlowType::kDividend, when, "股息税", "Dividend tax", "成功", "Successful", 1, j);
  }
  // Fund transfers between the stock and the futures account: money went
  // to the futures account lately.
  for (int i = 0; i < 2; ++i) {
    const QDateTime when = at(55 - i * 30);
    Json j = cash(when, QStringLiteral("HKD"), double(rng.between(1, 4)) * 5000.0);
    // The older transfer, 55 days back, comes from the futures account, whose number is the stock
    // account's with an F in front. The one 25 days back goes there, and direction 2 marks it as
    // outgoing.
    const bool out = i == 1;
    j["sourceAccount"] = utf8(out ? accountNo : QStringLiteral("F%1").arg(accountNo));
    j["targetAccount"] = utf8(out ? QStringLiteral("F%1").arg(accountNo) : accountNo);
    j["mark"] = "";
    j["direction"] = out ? 2 : 1;
    add(FlowGroup::Transfer, FlowType::kFundTransfer, when, "资金划转", "Fund transfer", "成功", "Successful", 1, j);
  }
  // Currency exchanges. Every kind has an entry within the last 30 days,
  // the longest span a query lists.
  for (int i = 0; i < 2; ++i) {
    const QDateTime when = at(90 - i * 70);
    const double hkd = double(rng.between(1, 5)) * 10000.0;
    Json j = cash(when, QStringLiteral("HKD"), hkd);
    j["checkdate"] = utf8(stamp(when.addSecs(1800)));
    j["targetCurrency"] = "CNH";
    // A fixed made-up rate: 20000 HKD become 18254.00 CNH.
    j["targetMoney"] = utf8(money(hkd * 0.9127));
    j["mark"] = "";
    add(FlowGroup::Transfer, FlowType::kExchange, when, "港币兑换人民币", "HKD to CNH", "成功", "Successful", 1, j);
  }

  // Financing: a three-month contract that expired, and one in force.
  const double own = double(rng.between(15, 30)) * 10000.0;
  FinanceContract old;
  old.id = nextContractId_++;
  old.accountNo = accountNo;
  old.rateId = QStringLiteral("1");
  old.monthId = QStringLiteral("3");
  old.statusVal = QStringLiteral("expire");
  old.effectiveFrom = now.date().addDays(-200);
  // Starting 200 days back and running three months, this contract ended over three months ago,
  // which fits its status.
  old.expiresOn = old.effectiveFrom.addMonths(3);
  old.appliedAt = QDateTime(old.effectiveFrom.addDays(-2), QTime(10, 30));
  old.realCash = own;
  // Both contracts use the same own money. With 200000, the 1:2 contract lends 200000 and the 1:3
  // contract below lends 400000.
  old.creditCash = own * lendingFactor(old.rateId);
  old.renewalType = 2;
  state.contracts.append(old);

  FinanceContract current;
  current.id = nextContractId_++;
  current.accountNo = accountNo;
  current.rateId = QStringLiteral("2");
  current.monthId = QStringLiteral("6");
  current.statusVal = QStringLiteral("effect");
  current.effectiveFrom = now.date().addDays(-60);
  current.expiresOn = current.effectiveFrom.addMonths(6);
  current.appliedAt = QDateTime(current.effectiveFrom.addDays(-1), QTime(15, 10));
  current.realCash = own;
  current.creditCash = own * lendingFactor(current.rateId);
  current.renewalType = 1;
  // Appended last on purpose: contractIn and records read the list from its end as newest first,
  // and apply takes the own money from the last contract.
  state.contracts.append(current);
}

// Looks only among this user's contracts, so the id of another user's contract is answered like
// one that does not exist. The pointer goes into the list and must not be kept across an append to
// it.
FinanceContract* AccountCentre::contract(UserState& state, qint64 id) {
  for (FinanceContract& c : state.contracts)
    if (c.id == id) return &c;
  return nullptr;
}

// The newest contract whose status is one of those given, or null. The order of the statuses does
// not matter, since the contracts are walked first.
FinanceContract* AccountCentre::contractIn(UserState& state, std::initializer_list<const char*> statuses) {
  for (auto it = state.contracts.rbegin(); it != state.contracts.rend(); ++it)
    for (const char* s : statuses)
      if (it->statusVal == QLatin1String(s)) return &*it;
  return nullptr;
}

// Shared by all history queries; the callers differ in group, type and the names of the date keys.
// Without a type, every entry of the group counts. An empty result is a success with an empty
// list.
ApiReply AccountCentre::flowReply(const ApiRequest& request, Session& session, FlowGroup group,
                                  std::optional<int> type, const char* startKey, const char* endKey) {
  const auto range = dateRange(request, startKey, endKey);
  if (!range) return failed(request.say("日期格式不正确", "Invalid date range"));
  // The house lists at most 30 days at a time (1 to 31 January, not to 1
  // February), as the client's range picker allows.
  if (range->first.daysTo(range->second) > kFlowSpanDays)
    return failed(request.say("时间跨度不能超过30天", "The time span cannot exceed 30 days"));
  QList<const FlowEntry*> hits;
  for (const FlowEntry& e : stateOf(session.userId).flow) {
    if (e.group != group || (type && e.type != *type)) continue;
    // Compares calendar days, so entries at any hour of the first and the last day are included.
    if (e.at.date() < range->first || e.at.date() > range->second) continue;
    hits.append(&e);
  }
  // Newest first. The stable sort keeps entries of the same moment in the order they were added,
  // so a dividend stays ahead of its tax.
  std::stable_sort(hits.begin(), hits.end(), [](const FlowEntry* a, const FlowEntry* b) { return a->at > b->at; });
  Json list = Json::array();
  for (const FlowEntry* e : hits) {
    Json item = Json::object();
    item["status"] = e->status;
    item["statusStr"] = utf8(request.chinese() ? e->statusZh : e->statusEn);
    // The entry's own keys come after the status and may replace it, but before the type and its
    // text, which therefore always win.
    for (auto it = e->json.begin(); it != e->json.end(); ++it) item[it.key()] = it.value();
    item["typestr"] = utf8(request.chinese() ? e->typeZh : e->typeEn);
    item["type"] = e->type;
    // Only entries that set no direction get the default, so the outgoing fund transfer keeps its
    // 2.
    if (!item.contains("direction")) item["direction"] = 1;
    list.push_back(std::move(item));
  }
  return businessOk(list, request.say("成功", "success"));
}

ApiReply AccountCentre::cashFlow(const ApiRequest& request, Session& session) {
  const auto type = request.integer("type");
  static const int kinds[] = {FlowType::kDeposit, FlowType::kWithdrawal, FlowType::kInterest,
                              FlowType::kOptionIncome, FlowType::kOptionPremium};
  // The type is required here and must be one of this group's kinds. The check must come before
  // the type is read, as it may be empty.
  if (!type || std::find(std::begin(kinds), std::end(kinds), *type) == std::end(kinds))
    return failed(request.say("查询类型不正确", "Unknown record type"));
  return flowReply(request, session, FlowGroup::CashFlow, int(*type), "startDate", "endDate");
}

ApiReply AccountCentre::tradeFees(const ApiRequest& request, Session& session) {
  return flowReply(request, session, FlowGroup::Fee, std::nullopt, "startDate", "endDate");
}

ApiReply AccountCentre::tradeProfitLoss(const ApiRequest& request, Session& session) {
  return flowReply(request, session, FlowGroup::ProfitLoss, std::nullopt, "startDate", "endDate");
}

// Without a type the query is for fund transfers between the stock and the futures account. The
// other two kinds must be asked for by number.
ApiReply AccountCentre::transfers(const ApiRequest& request, Session& session) {
  int type = FlowType::kFundTransfer;
  if (request.has("type")) {
    const auto given = request.integer("type");
    // An empty optional differs from both values, so a type that is given but yields no number is
    // refused too, and reading it below is sound.
    if (given != FlowType::kInternalTransfer && given != FlowType::kExchange)
      return failed(request.say("查询类型不正确", "Unknown record type"));
    type = int(*given);
  }
  return flowReply(request, session, FlowGroup::Transfer, type, "startDate", "endDate");
}

ApiReply AccountCentre::equityFlow(const ApiRequest& request, Session& session) {
  // This query names its dates dateStart and dateEnd, unlike the others.
  return flowReply(request, session, FlowGroup::Equity, std::nullopt, "dateStart", "dateEnd");
}

ApiReply AccountCentre::configuration(const ApiRequest& request, Session& session) {
  Q_UNUSED(session);
  Json data = Json::object();
  data["effectMonthList"] = choiceList(kMonths, request);
  data["levelRateList"] = choiceList(kRatios, request);
  data["warnLineList"] = choiceList(kWarnLines, request);
  data["closeLineList"] = choiceList(kCloseLines, request);
  return businessOk(data, request.say("成功", "success"));
}

Json AccountCentre::contractJson(const FinanceContract& c, const ApiRequest& request) const {
  // The contract stores the ratio's id, and the line and rate tables are keyed by its text, so the
  // id is translated first. "2" becomes "1:3", which finds 125%, 110% and 7.20%.
  const QString ratio = QString::fromLatin1(find(kRatios, c.rateId) ? find(kRatios, c.rateId)->zh : "");
  const bool inForce = c.statusVal == QLatin1String("effect");
  Json j = Json::object();
  j["id"] = c.id;
  j["businessType"] = "3";
  j["accountNo"] = utf8(c.accountNo);
  j["leverRate"] = utf8(ratio);
  j["yearRate"] = utf8(content(kYearRates, ratio, request));
  j["closeLine"] = utf8(content(kCloseLines, ratio, request));
  j["warnLine"] = utf8(content(kWarnLines, ratio, request));
  j["effectMonth"] = utf8(content(kMonths, c.monthId, request));
  j["takeEffectDate"] = utf8(day(c.effectiveFrom));
  j["expireDate"] = utf8(day(c.expiresOn));
  j["status"] = utf8(statusText(c.statusVal, request));
  j["statusVal"] = utf8(c.statusVal);
  j["applyDate"] = utf8(stamp(c.appliedAt));
  // The lent amount goes out as a number and the client's own amount as text with two decimals;
  // the client receives two different JSON types.
  j["enCreditCash"] = cents(c.creditCash);
  j["enRealCash"] = utf8(money(c.realCash));
  j["enCreditCashCurrency"] = "HKD";
  j["enRealCashCurrency"] = "HKD";
  j["stopCheckDate"] = utf8(day(c.stopCheckDate));
  j["stopSubmitDate"] = c.stopSubmittedAt.isValid() ? utf8(stamp(c.stopSubmittedAt)) : "";
  // The buttons mirror what the methods accept: changeRate wants a contract in force that is not
  // fixed-term, while stop takes a fixed-term one as well.
  j["changeContractButton"] = inForce && c.renewalType != 3 ? 1 : 0;
  j["stopContractButton"] = inForce ? 1 : 0;
  j["renewalType"] = c.renewalType;
  j["renewalTypeStr"] = utf8(renewalText(c.renewalType, request));
  return j;
}

ApiReply AccountCentre::records(const ApiRequest& request, Session& session) {
  UserState& state = stateOf(session.userId);
  Json list = Json::array();
  // With an id the reply is still a list, holding that one contract. Without it all contracts are
  // listed, newest first.
  if (request.has("id")) {
    const auto id = request.integer("id");
    FinanceContract* c = id ? contract(state, *id) : nullptr;
    if (!c) return failed(request.say("融资记录不存在", "No such financing record"));
    list.push_back(contractJson(*c, request));
  } else {
    for (auto it = state.contracts.rbegin(); it != state.contracts.rend(); ++it)
      list.push_back(contractJson(*it, request));
  }
  return businessOk(list, request.say("成功", "success"));
}

// Files a new contract that waits for review. All checks come before the number is taken, so a
// refused application uses none up.
ApiReply AccountCentre::apply(const ApiRequest& request, Session& session) {
  UserState& state = stateOf(session.userId);
  if (request.text("businessType") != QLatin1String("3"))
    return failed(request.say("业务类型不正确", "Unknown business type"));
  const QString rateId = request.text("leverRate");
  const QString monthId = request.text("effectMonth");
  if (!find(kRatios, rateId)) return failed(request.say("请选择融资比例", "Please choose a financing ratio"));
  if (!find(kMonths, monthId)) return failed(request.say("请选择生效期限", "Please choose a period"));
  User* user = accounts_.user(session.userId);
  const QString accountNo = request.text("accountNo");
  if (!user || !user->account(accountNo))
    return failed(request.say("交易账号不正确", "Unknown trading account"));
  // One open contract at a time. Rejected, terminated and expired ones do not block a new
  // application. The methods that look for "effect" without an id rely on this.
  if (contractIn(state, {"applyCheck", "effect", "changeCheck", "stopCheck", "stopSign"}))
    return failed(request.say("已有生效中或审核中的融资合约", "A financing contract is already in force or under review"));
  FinanceContract c;
  c.id = nextContractId_++;
  c.accountNo = accountNo;
  c.rateId = rateId;
  c.monthId = monthId;
  c.statusVal = QStringLiteral("applyCheck");
  c.appliedAt = QDateTime::currentDateTime();
  // The own money is carried over from the newest contract, or is 200000 when there is none. The
  // pointer is used before the append, which may move the list's elements.
  const FinanceContract* last = state.contracts.isEmpty() ? nullptr : &state.contracts.last();
  c.realCash = last ? last->realCash : 200000.0;
  c.creditCash = c.realCash * lendingFactor(rateId);
  c.renewalType = 1;
  state.contracts.append(c);
  return businessOk(Json{{"id", c.id}}, request.say("融资申请已提交", "Financing application submitted"));
}

ApiReply AccountCentre::changeRate(const ApiRequest& request, Session& session) {
  UserState& state = stateOf(session.userId);
  const QString rate = request.text("rate");
  const Choice* chosen = nullptr;
  // The client sends the ratio as text here, such as "1:4", and not the id that apply takes.
  for (const Choice& c : kRatios)
    if (rate == QLatin1String(c.zh)) chosen = &c;
  if (!chosen) return failed(request.say("融资比例不正确", "Unknown financing ratio"));
  FinanceContract* c = contractIn(state, {"effect"});
  if (!c) return failed(request.say("没有生效中的融资合约", "No financing contract in force"));
  if (c->renewalType == 3) return failed(request.say("固定期限合约不可变更", "A fixed-term contract cannot be changed"));
  if (c->rateId == QLatin1String(chosen->id))
    return failed(request.say("与当前融资比例相同", "That is the current ratio"));
  // The new ratio is only noted. Ratio and lent amount stay as they are until review accepts the
  // change, and meanwhile the contract no longer counts as in force, so a second change is
  // refused.
  c->pendingRateId = QLatin1String(chosen->id);
  c->statusVal = QStringLiteral("changeCheck");
  return businessOk(nullptr, request.say("变更申请已提交", "Change submitted"));
}

ApiReply AccountCentre::renewal(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  FinanceContract* c = id ? contract(stateOf(session.userId), *id) : nullptr;
  if (!c) return failed(request.say("融资记录不存在", "No such financing record"));
  const auto types = request.integer("types");
  // A missing value compares unequal to both numbers and is refused here, so it can be read below.
  if (types != 1 && types != 2) return failed(request.say("到期方式不正确", "Unknown expiry way"));
  if (c->statusVal != QLatin1String("effect"))
    return failed(request.say("合约当前状态不可变更", "The contract cannot be changed now"));
  if (c->renewalType == 3) return failed(request.say("固定期限合约不可变更", "A fixed-term contract cannot be changed"));
  // Takes effect at once, without the review that a change of ratio goes through.
  c->renewalType = int(*types);
  return businessOk(nullptr, request.say("修改成功", "Updated"));
}

ApiReply AccountCentre::noRemind(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  FinanceContract* c = id ? contract(stateOf(session.userId), *id) : nullptr;
  if (!c) return failed(request.say("融资记录不存在", "No such financing record"));
  c->remind = false;
  // The trading-account login stops reminding of this contract's expiry.
  if (User* user = accounts_.user(session.userId))
    for (TradeAccount& account : user->accounts)
      if (account.applyId == c->id) account.expireRemind = 0;
  return businessOk(nullptr, request.say("成功", "success"));
}

ApiReply AccountCentre::lastTradeDate(const ApiRequest& request, Session& session) {
  const auto id = request.integer("id");
  FinanceContract* c = id ? contract(stateOf(session.userId), *id) : nullptr;
  if (!c) return failed(request.say("融资记录不存在", "No such financing record"));
  if (!c->expiresOn.isValid()) return failed(request.say("合约尚未生效", "The contract is not in force yet"));
  // An accepted termination moves the end forward, so its date goes before the planned expiry.
  const QDate end = c->stopDate.isValid() ? c->stopDate : c->expiresOn;
  return businessOk(utf8(day(lastTradingDay(end))), request.say("成功", "success"));
}

ApiReply AccountCentre::stopDetail(const ApiRequest& request, Session& session) {
  FinanceContract* c = contractIn(stateOf(session.userId), {"effect"});
  if (!c) return failed(request.say("没有生效中的融资合约", "No financing contract in force"));
  // An estimate: the client's equity today and half a month of interest on
  // what was lent, as the early-termination charge.
  const double current = cents(c->realCash * 1.031);
  // A yearly 7.2% over 24 half months. With 200000 own and 400000 lent, the equity is 206200, the
  // charge 400000 * 0.072 / 24 = 1200, and 205000 remains. review and statusControl repeat both
  // formulas for the letter, so a change here must be made there too.
  const double penalty = cents(c->creditCash * 0.072 / 24.0);
  Json data = Json::object();
  data["currentMoney"] = current;
  data["penaltyInterest"] = penalty;
  data["drawTotal"] = cents(current - penalty);
  return businessOk(data, request.say("成功", "success"));
}

ApiReply AccountCentre::stop(const ApiRequest& request, Session& session) {
  FinanceContract* c = contractIn(stateOf(session.userId), {"effect"});
  if (!c) return failed(request.say("没有生效中的融资合约", "No financing contract in force"));
  // Only files the wish to end. The stop date and the amounts of the letter are set when review
  // accepts it.
  c->statusVal = QStringLiteral("stopCheck");
  c->stopSubmittedAt = QDateTime::currentDateTime();
  return businessOk(nullptr, request.say("融资终止申请成功", "Financing termination application successful"));
}

// Uses the amounts stored when the termination was accepted, so the letter reads the same before
// and after signing.
Json AccountCentre::letterJson(const FinanceContract& c, qint64 userId) const {
  const User* user = accounts_.user(userId);
  Json data = Json::object();
  data["realName"] = utf8(user ? user->realName : QString());
  data["stopDate"] = utf8(day(c.stopDate));
  data["currentMoney"] = cents(c.letterCurrent);
  data["penaltyInterest"] = cents(c.letterPenalty);
  data["drawTotal"] = cents(c.letterCurrent - c.letterPenalty);
  return data;
}

ApiReply AccountCentre::letter(const ApiRequest& request, Session& session) {
  const auto id = request.integer("applyId");
  FinanceContract* c = id ? contract(stateOf(session.userId), *id) : nullptr;
  if (!c) return failed(request.say("融资记录不存在", "No such financing record"));
  if (c->statusVal != QLatin1String("stopSign"))
    return failed(request.say("合约不在待签署状态", "The contract is not awaiting signature"));
  return businessOk(letterJson(*c, session.userId), request.say("成功", "success"));
}

// Ends the contract and records the choice in defaultDraw: 1 pays the money out, 2 leaves it in
// the account. A second signature is refused, as the status is then no longer "stopSign", so the
// withdrawal is entered once.
ApiReply AccountCentre::sign(const ApiRequest& request, Session& session) {
  const auto id = request.integer("applyId");
  FinanceContract* c = id ? contract(stateOf(session.userId), *id) : nullptr;
  if (!c) return failed(request.say("融资记录不存在", "No such financing record"));
  const auto draw = request.integer("defaultDraw");
  if (draw != 1 && draw != 2) return failed(request.say("请选择是否出金", "Please choose whether to withdraw"));
  if (c->statusVal != QLatin1String("stopSign"))
    return failed(request.say("合约不在待签署状态", "The contract is not awaiting signature"));
  c->statusVal = QStringLiteral("stop");
  c->defaultDraw = int(*draw);
  if (c->defaultDraw == 1) {
    // The funds go out as a withdrawal waiting for review.
    FlowEntry e;
    e.group = FlowGroup::CashFlow;
    e.type = FlowType::kWithdrawal;
    e.at = QDateTime::currentDateTime();
    e.typeZh = QStringLiteral("融资终止出金");
    e.typeEn = QStringLiteral("Withdrawal after financing termination");
    e.statusZh = QStringLiteral("待审核");
    e.statusEn = QStringLiteral("Pending review");
    e.status = kFlowWaiting;
    e.json["createDate"] = utf8(stamp(e.at));
    e.json["currency"] = "HKD";
    // The same difference the letter shows as drawTotal, so the history agrees with what was
    // signed.
    e.json["money"] = utf8(money(c->letterCurrent - c->letterPenalty));
    e.json["checkdate"] = "";
    e.json["mark"] = "";
    addFlow(session.userId, std::move(e));
  }
  return businessOk(nullptr, request.say("签署成功", "Signed"));
}

ApiReply AccountCentre::signedLetter(const ApiRequest& request, Session& session) {
  const auto id = request.integer("applyId");
  FinanceContract* c = id ? contract(stateOf(session.userId), *id) : nullptr;
  if (!c) return failed(request.say("融资记录不存在", "No such financing record"));
  // A defaultDraw of 0 means no choice was ever recorded, so there is no signature to show.
  if (c->statusVal != QLatin1String("stop") || c->defaultDraw == 0)
    return failed(request.say("没有已签署的确认书", "No signed letter"));
  return businessOk(letterJson(*c, session.userId), request.say("成功", "success"));
}

ApiReply AccountCentre::oneClickUpdate(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  if (!user) return failed(request.say("用户不存在", "No such user"));
  // Confirming the details on file closes the review whatever its state.
  user->annualState = 0;
  user->annualMark.clear();
  return businessOk(nullptr, request.say("提交更新成功", "Submitted update successfully"));
}

// Accepts whatever the contract waits for, one step per call, and leaves every other status alone.
// A contract awaiting signature stays there, since that step belongs to the user.
void AccountCentre::review(FinanceContract& c) {
  const QDate today = QDate::currentDate();
  if (c.statusVal == QLatin1String("applyCheck")) {
    c.statusVal = QStringLiteral("effect");
    c.effectiveFrom = today;
    // The period runs from the day of acceptance, not of application. Qt shortens a day the month
    // lacks: one month from 31 January ends on the last of February.
    c.expiresOn = today.addMonths(QString(c.monthId).toInt());
  } else if (c.statusVal == QLatin1String("changeCheck")) {
    c.statusVal = QStringLiteral("effect");
    c.rateId = c.pendingRateId;
    c.pendingRateId.clear();
    // The own money stays and the loan follows the ratio: 200000 going from 1:3 to 1:4 raises the
    // loan from 400000 to 600000.
    c.creditCash = c.realCash * lendingFactor(c.rateId);
  } else if (c.statusVal == QLatin1String("stopCheck")) {
    c.statusVal = QStringLiteral("stopSign");
    c.stopCheckDate = today;
    c.stopDate = today.addDays(1);
    c.letterCurrent = cents(c.realCash * 1.031);
    c.letterPenalty = cents(c.creditCash * 0.072 / 24.0);
  }
}

// Accepts the waiting contracts of one user, or of all when no userId is given, and counts those
// whose status changed. Users not yet seeded are passed over; they have nothing waiting.
ApiReply AccountCentre::reviewControl(const ApiRequest& request) {
  const auto only = request.integer("userId");
  int reviewed = 0;
  for (auto it = users_.begin(); it != users_.end(); ++it) {
    if (only && it.key() != *only) continue;
    for (FinanceContract& c : it->contracts) {
      const QString before = c.statusVal;
      review(c);
      if (c.statusVal != before) ++reviewed;
    }
  }
  return ApiReply::json(Json{{"ok", true}, {"reviewed", reviewed}});
}

// Puts a contract into any known status without the usual steps, then fills in the dates and
// amounts that status relies on. Only contracts of users already seeded are found, and ownedIds is
// one call that seeds them.
ApiReply AccountCentre::statusControl(const ApiRequest& request) {
  const auto id = request.integer("id");
  const QString status = request.text("status");
  bool known = false;
  for (const StatusText& s : kStatuses) known = known || status == QLatin1String(s.val);
  if (!id || !known) return ApiReply::json(Json{{"ok", false}, {"error", "id and a known status are required"}}, 400);
  FinanceContract* c = nullptr;
  for (auto it = users_.begin(); it != users_.end() && !c; ++it) c = contract(*it, *id);
  if (!c) return ApiReply::json(Json{{"ok", false}, {"error", "no such contract"}}, 404);
  const QDate today = QDate::currentDate();
  c->statusVal = status;
  // Every status past the application implies that the contract once began. One that never did
  // starts today, and existing dates are kept.
  const bool started = status != QLatin1String("applyCheck") && status != QLatin1String("applyFail");
  if (started && !c->effectiveFrom.isValid()) {
    c->effectiveFrom = today;
    c->expiresOn = today.addMonths(QString(c->monthId).toInt());
  }
  if (status == QLatin1String("stopSign") || status == QLatin1String("stop")) {
    // Values from an earlier termination are kept, so moving from "stopSign" to "stop" does not
    // change the letter.
    if (!c->stopDate.isValid()) {
      c->stopCheckDate = today;
      c->stopDate = today.addDays(1);
      c->letterCurrent = cents(c->realCash * 1.031);
      c->letterPenalty = cents(c->creditCash * 0.072 / 24.0);
    }
    // Counts as signed without a withdrawal. Otherwise signedLetter would refuse a contract that
    // was put into "stop" from here.
    if (status == QLatin1String("stop") && c->defaultDraw == 0) c->defaultDraw = 2;
  }
  return ApiReply::json(Json{{"ok", true}});
}

// Seeds the user when needed, so the ids are there even before the user's first request. They come
// oldest first, the reverse of records.
Json AccountCentre::ownedIds(qint64 userId) {
  Json ids = Json::array();
  for (const FinanceContract& c : stateOf(userId).contracts) ids.push_back(c.id);
  return ids;
}

}  // namespace sandbox
