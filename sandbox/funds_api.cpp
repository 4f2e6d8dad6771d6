#include "funds_api.h"

#include <cmath>

#include "fund_flows.h"

namespace sandbox {

namespace {

ApiReply failed(const QString& msg) { return businessError(kCodeFailed, msg); }

bool isAccountCurrency(const QString& currency) {
  return currency == QLatin1String("HKD") || currency == QLatin1String("CNH");
}

// The amount of a money request, read exactly, or the house's refusal of it.
// Money has two decimals: a third one is refused, never rounded away; so is
// an amount that is not above 0 or above the house's limit. `kind` names the
// amount as the request's form does ("提现", "换汇", "入金").
struct Amount {
  Cents cents = 0;
  std::optional<ApiReply> refusal;
};

Amount amountOf(const ApiRequest& request, const char* key, const char* kind, bool plainOnly = false) {
  const Json value = request.params.contains(key) ? request.params.at(key) : Json();
  const AmountRead read = plainOnly ? readPlainAmount(value) : readAmount(value);
  const QString zh = QString::fromUtf8(kind);
  switch (read.fault) {
    case AmountFault::None: return {read.cents, std::nullopt};
    case AmountFault::Unreadable: return {0, failed(request.say("请输入正确的金额", "Please enter a valid amount"))};
    case AmountFault::NotPositive:
    case AmountFault::TooManyDigits:
      return {0, failed(request.chinese() ? zh + QStringLiteral("金额不正确") : QStringLiteral("Invalid amount"))};
    case AmountFault::TooLarge:
      return {0, failed(request.chinese() ? zh + QStringLiteral("金额超过上限")
                                          : QStringLiteral("The amount exceeds the limit"))};
  }
  return {0, failed(request.say("请输入正确的金额", "Please enter a valid amount"))};
}

}  // namespace

FundsApi::FundsApi(Accounts& accounts, TradeBook& book, const Uploads& uploads, BankCards& cards,
                   InnerTransfers& organ, AccountCentre& centre)
    : accounts_(accounts), book_(book), cards_(cards), organ_(organ), centre_(centre), uploads_(uploads) {}

void FundsApi::reset() {
  funds_.clear();
  nextNoticeId_ = 1;
  nextWithdrawalId_ = 1;
}

QString FundsApi::accountNoOf(qint64 userId) const {
  const User* user = accounts_.user(userId);
  if (user && !user->accounts.isEmpty()) return user->accounts.first().accountNo;
  // Clients the sandbox knows only by their records (other users of the
  // house) number their accounts after their user id.
  return QString::number(88000000 + userId % 10000);
}

void FundsApi::ensureSeeded(qint64 userId) {
  if (funds_.contains(userId)) return;
  book_.seedUser(userId, accountNoOf(userId).toLongLong());
  UserFunds& funds = funds_[userId];
  // Every account runs a financing contract at level 2 in the sandbox, so
  // withdrawals show their penalty interest.
  funds.financingLevel = 2;
  funds.financingRecordId = 3000 + userId % 1000;
  // What the account holds was paid in: its cash plus the cost of its
  // positions, so the profit or loss starts from the prices alone. The HKD
  // figures hold every position at its HKD cost, whatever its market.
  QHash<QString, Cents> paidIn;
  for (const BookCash& cash : book_.cash(userId)) paidIn[cash.currency] += cash.balance;
  for (const BookPosition& position : book_.positions(userId)) paidIn[QStringLiteral("HKD")] += hkdCostOf(position);
  const QDateTime now = QDateTime::currentDateTime();
  for (auto it = paidIn.cbegin(); it != paidIn.cend(); ++it) {
    funds.tallies[it.key()].deposits = it.value();
    if (!isAccountCurrency(it.key()) || it.value() <= 0) continue;
    DepositNotice notice;
    notice.id = nextNoticeId_++;
    notice.orderNo = QStringLiteral("RJ%1%2").arg(now.addDays(-30).toString(QStringLiteral("yyyyMMdd"))).arg(notice.id, 4, 10, QLatin1Char('0'));
    notice.amount = it.value();
    notice.currency = notice.targetCurrency = it.key();
    notice.at = now.addDays(-30);
    notice.status = 1;
    funds.notices.append(notice);
  }
}

FundsApi::UserFunds& FundsApi::fundsOf(qint64 userId) {
  ensureSeeded(userId);
  return funds_[userId];
}

FundsTally FundsApi::tally(qint64 userId, const QString& currency) const {
  const auto it = funds_.constFind(userId);
  if (it == funds_.constEnd()) return {};
  FundsTally tally = it->tallies.value(currency);
  const QDate today = QDate::currentDate();
  for (const Withdrawal& withdrawal : it->withdrawals)
    if (withdrawal.currency == currency && withdrawal.at.date() < today)
      tally.lastdayPendingWithdrawals += withdrawal.amount;
  return tally;
}

int FundsApi::financingLevel(qint64 userId) const { return funds_.value(userId).financingLevel; }

void FundsApi::setFinancingLevel(qint64 userId, int level) { fundsOf(userId).financingLevel = level; }

int FundsApi::creditDeposits(qint64 userId) {
  int credited = 0;
  const QDateTime now = QDateTime::currentDateTime();
  for (DepositNotice& notice : fundsOf(userId).notices) {
    if (notice.status == 1) continue;
    notice.status = 1;
    creditDepositFlow(centre_, userId, notice.orderNo, now, notice.currency, notice.amount, notice.targetCurrency);
    ++credited;
  }
  return credited;
}

qint64 FundsApi::penaltyPerMille(qint64 userId) const { return financingLevel(userId) > 0 ? 3 : 0; }

double FundsApi::penaltyRate(qint64 userId) const { return double(penaltyPerMille(userId)) / 1000.0; }

Cents FundsApi::penaltyOn(qint64 userId, Cents amount) const {
  return scaleHalfUp(amount, penaltyPerMille(userId), 1000);
}

Cents FundsApi::available(qint64 userId, const QString& currency) const {
  for (const BookCash& cash : book_.cash(userId))
    if (cash.currency == currency) return std::max<Cents>(0, cash.balance - cash.frozen);
  return 0;
}

ApiReply FundsApi::pendingDeposits(const ApiRequest& request, Session& session) {
  UserFunds& funds = fundsOf(session.userId);
  Json rows = Json::array();
  // Newest first.
  for (auto it = funds.notices.crbegin(); it != funds.notices.crend(); ++it) {
    Json row = Json::object();
    row["id"] = it->id;
    row["price"] = centsToDouble(it->amount);  // always written as a decimal
    row["chargeDate"] = utf8(it->at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    row["currency"] = utf8(it->currency);
    row["orderNo"] = utf8(it->orderNo);
    row["status"] = it->status;
    rows.push_back(std::move(row));
  }
  return businessOk(rows, request.say("成功", "success"));
}

ApiReply FundsApi::withdrawalInterest(const ApiRequest& request, Session& session) {
  const QString currency = request.text("currency");
  if (!isAccountCurrency(currency)) return failed(request.say("币种错误", "Unknown currency"));
  UserFunds& funds = fundsOf(session.userId);
  const FundsTally tally = funds.tallies.value(currency);
  Cents balance = 0;
  for (const BookCash& cash : book_.cash(session.userId))
    if (cash.currency == currency) balance = cash.balance;
  // The whole of it may be asked for: the penalty comes out of the amount.
  Cents withdrawable = available(session.userId, currency);
  // The internal transfer asks about one of the user's institution accounts
  // under `userid`; the withdrawal asks about the user's own account.
  if (request.has("userid") && request.integer("userid") != session.userId) {
    const std::optional<Cents> organBalance = organ_.balance(session.userId, request.text("userid"), currency);
    if (!organBalance) return failed(request.say("账户不存在", "No such account"));
    withdrawable = balance = *organBalance;
  }
  Json data = Json::object();
  data["currentCash"] = centsToDouble(withdrawable);
  data["interest"] = penaltyRate(session.userId);
  data["withDrawcash"] = centsToDouble(tally.pendingWithdrawals);
  data["remainderCash"] = centsToDouble(balance - tally.pendingWithdrawals);
  data["levleRecordId"] = funds.financingRecordId;
  return businessOk(data, request.say("成功", "success"));
}

ApiReply FundsApi::withdraw(const ApiRequest& request, Session& session) {
  UserFunds& funds = fundsOf(session.userId);
  if (request.text("accountNo") != accountNoOf(session.userId))
    return failed(request.say("交易账户不存在", "No such trading account"));
  const QString currency = request.text("currency");
  if (!isAccountCurrency(currency)) return failed(request.say("币种错误", "Unknown currency"));
  const auto bankId = request.integer("bankId");
  if (!bankId || *bankId <= 0) return failed(request.say("请选择银行卡", "Please choose a bank card"));
  // Money is paid out only to a card of the user's own.
  if (!cards_.owns(session.userId, *bankId)) return failed(request.say("银行卡不存在", "No such bank card"));
  // Money paid out is asked for in a plain decimal only.
  const Amount amount = amountOf(request, "money", "提现", true);
  if (amount.refusal) return *amount.refusal;
  // The amount leaves the account; the penalty is deducted from what is paid
  // out, as the client was shown before confirming. So the whole withdrawable
  // amount may be asked for.
  const Cents held = amount.cents;
  const Cents penalty = penaltyOn(session.userId, amount.cents);
  if (held > available(session.userId, currency) || !book_.freezeCash(session.userId, currency, held))
    return failed(request.say("可提现金额不足", "Not enough withdrawable cash"));

  Withdrawal withdrawal;
  withdrawal.id = nextWithdrawalId_++;
  withdrawal.currency = currency;
  withdrawal.amount = amount.cents;
  withdrawal.penalty = penalty;
  withdrawal.bankId = *bankId;
  withdrawal.at = QDateTime::currentDateTime();
  funds.withdrawals.append(withdrawal);
  FundsTally& tally = funds.tallies[currency];
  tally.pendingWithdrawals += held;
  centre_.addFlow(session.userId, withdrawalFlow(withdrawal.at, currency, withdrawal.amount));

  Json data = Json::object();
  data["id"] = withdrawal.id;
  data["money"] = centsToDouble(withdrawal.amount);
  data["interest"] = centsToDouble(penalty);
  return businessOk(data, request.say("提现申请已提交", "Withdrawal submitted"));
}

ApiReply FundsApi::exchange(const ApiRequest& request, Session& session) {
  UserFunds& funds = fundsOf(session.userId);
  const QString from = request.text("currency");
  if (!isAccountCurrency(from)) return failed(request.say("币种错误", "Unknown currency"));
  const QString to = from == QLatin1String("HKD") ? QStringLiteral("CNH") : QStringLiteral("HKD");
  const Amount amount = amountOf(request, "amount", "换汇");
  if (amount.refusal) return *amount.refusal;
  const Cents given = amount.cents;
  // The part of a cent the rate leaves over stays with the house: a round
  // trip never gains.
  const Cents received = from == QLatin1String("HKD") ? scaleDown(given, 1000, kHkdPerThousandCnh)
                                                      : scaleDown(given, kHkdPerThousandCnh, 1000);
  if (received <= 0) return failed(request.say("换汇金额不正确", "Invalid amount"));
  if (given > available(session.userId, from)) return failed(request.say("可用资金不足", "Not enough available cash"));
  if (!book_.adjustCash(session.userId, from, -given)) return failed(request.say("可用资金不足", "Not enough available cash"));
  book_.adjustCash(session.userId, to, received);
  funds.tallies[from].transfersIn -= given;
  funds.tallies[from].todayTransfers -= given;
  funds.tallies[to].transfersIn += received;
  funds.tallies[to].todayTransfers += received;
  centre_.addFlow(session.userId, exchangeFlow(QDateTime::currentDateTime(), from, given, to, received, request.text("remark")));

  Json data = Json::object();
  data["fromCurrency"] = utf8(from);
  data["toCurrency"] = utf8(to);
  data["amount"] = centsToDouble(given);
  data["received"] = centsToDouble(received);
  data["rate"] = from == QLatin1String("HKD") ? 1.0 / kHkdPerCnh : kHkdPerCnh;
  return businessOk(data, request.say("兑换成功", "Exchanged"));
}

ApiReply FundsApi::depositNotice(const ApiRequest& request, Session& session) {
  UserFunds& funds = fundsOf(session.userId);
  const auto bankId = request.integer("bankid");
  if (!bankId || *bankId <= 0) return failed(request.say("请选择银行卡", "Please choose a bank card"));
  if (!cards_.owns(session.userId, *bankId)) return failed(request.say("银行卡不存在", "No such bank card"));
  const auto cyn = request.integer("cyn");
  QString currency;
  if (cyn == 2) currency = QStringLiteral("HKD");
  else if (cyn == 3) currency = QStringLiteral("USD");
  else if (cyn == 4) currency = QStringLiteral("CNH");
  else return failed(request.say("币种错误", "Unknown currency"));
  const QString target = request.text("targetCurrency");
  if (!isAccountCurrency(target)) return failed(request.say("币种错误", "Unknown currency"));
  const Amount amount = amountOf(request, "money", "入金");
  if (amount.refusal) return *amount.refusal;
  const QStringList files = request.text("files").split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (files.isEmpty() || files.size() > 2) return failed(request.say("请上传汇款凭证", "Please upload the remittance voucher"));
  for (const QString& file : files) {
    // Only the user's own pictures count.
    if (!uploads_.find(file.trimmed(), session.userId))
      return failed(request.say("汇款凭证不存在", "No such voucher picture"));
  }

  DepositNotice notice;
  notice.id = nextNoticeId_++;
  notice.at = QDateTime::currentDateTime();
  notice.orderNo = QStringLiteral("RJ%1%2").arg(notice.at.toString(QStringLiteral("yyyyMMdd"))).arg(notice.id, 4, 10, QLatin1Char('0'));
  notice.amount = amount.cents;
  notice.currency = currency;
  notice.targetCurrency = target;
  notice.bankId = *bankId;
  for (const QString& file : files) notice.files.append(file.trimmed());
  notice.status = 2;
  funds.notices.append(notice);
  centre_.addFlow(session.userId, depositFlow(notice.at, notice.orderNo, currency, notice.amount, target));

  Json data = Json::object();
  data["id"] = notice.id;
  data["orderNo"] = utf8(notice.orderNo);
  return businessOk(data, request.say("入金通知已提交", "Deposit notice submitted"));
}

}  // namespace sandbox
