/*
 * Keeps a small set of cash accounts per user and moves money between two accounts of the same
 * user. A user's accounts are created on first access by accountsOf, which the listing, the
 * transfer and the lookups all go through, so no separate setup call is needed. A transfer makes
 * all its checks before it changes a balance, then records the movement in the account centre.
 * Amounts are held in whole cents and become decimals only in replies.
 */
#include "inner_transfers.h"

#include <algorithm>


namespace sandbox {

namespace {

ApiReply failed(const QString& msg) { return businessError(kCodeFailed, msg); }

}  // namespace

InnerTransfers::InnerTransfers(Accounts& accounts, AccountCentre& centre) : accounts_(accounts), centre_(centre) {}

// Dropping the accounts makes the next access seed them afresh, and restarting the counters makes
// ids begin at 301 again. The penalty function is kept.
void InnerTransfers::reset() {
  organ_.clear();
  nextId_ = 301;
  nextTransferNo_ = 900001;
}

// The returned reference points into organ_, so use it before another user's accounts are looked
// up: an insert may move the stored lists.
QList<OrganAccount>& InnerTransfers::accountsOf(qint64 userId) {
  auto it = organ_.find(userId);
  if (it != organ_.end()) return *it;
  const User* user = accounts_.user(userId);
  // The empty list of a user without accounts is stored too, so the user is looked up only once.
  // An id unknown to accounts_ does get the seeded accounts.
  QList<OrganAccount> accounts;
  // Users that are not institutions have no accounts to move money between.
  if (!user || user->organUserType != 0) {
    // The codes extend the user's first account number, or 8800 and the user id when there is
    // none: user 42 gets 880042, 880042-01 and 880042-02.
    const QString base = user && !user->accounts.isEmpty() ? user->accounts.first().accountNo
                                                           : QStringLiteral("8800%1").arg(userId);
    // The digit separator marks off the cents: 320000'00 is 320,000.00.
    const struct {
      const char* suffix;
      const char* zh;
      const char* en;
      Cents hkd;
      Cents cnh;
    } seeded[] = {{"", "主账户", "Main account", 320000'00, 45000'00},
                  {"-01", "子账户一", "Sub-account 1", 80000'00, 12000'00},
                  {"-02", "子账户二", "Sub-account 2", 15000'00, 0}};
    for (const auto& s : seeded) {
      OrganAccount a;
      // Ids are unique across users and follow the order of first access: the first user seeded
      // gets 301 to 303, the next 304 to 306.
      a.id = nextId_++;
      a.organCode = base + QLatin1String(s.suffix);
      a.nameZh = QString::fromUtf8(s.zh);
      a.nameEn = QString::fromUtf8(s.en);
      a.hkd = s.hkd;
      a.cnh = s.cnh;
      accounts.append(a);
    }
  }
  return *organ_.insert(userId, accounts);
}

// Searches only the given user's accounts, so another user's id gives null just as a malformed or
// unknown one does.
OrganAccount* InnerTransfers::account(qint64 userId, const QString& decimalId) {
  bool ok = false;
  const qint64 id = decimalId.trimmed().toLongLong(&ok);
  if (!ok) return nullptr;
  for (OrganAccount& a : accountsOf(userId))
    if (a.id == id) return &a;
  return nullptr;
}

ApiReply InnerTransfers::list(const ApiRequest& request, Session& session) {
  // A missing userid is refused as well, since an empty value never equals the session's id.
  if (request.integer("userid") != session.userId)
    return failed(request.say("用户信息不符", "The user does not match the session"));
  Json items = Json::array();
  for (const OrganAccount& a : accountsOf(session.userId)) {
    Json item = Json::object();
    item["id"] = a.id;
    item["organCode"] = utf8(a.organCode);
    item["name"] = utf8(request.chinese() ? a.nameZh : a.nameEn);
    // The listing carries the HKD balance only.
    item["money"] = centsToDouble(a.hkd);
    items.push_back(std::move(item));
  }
  return businessOk(items, request.say("成功", "success"));
}

ApiReply InnerTransfers::transfer(const ApiRequest& request, Session& session) {
  // The first lookup seeds the accounts if needed, so the second finds them in place and source
  // stays valid.
  OrganAccount* source = account(session.userId, request.text("sourceid"));
  OrganAccount* target = account(session.userId, request.text("targetid"));
  if (!source || !target) return failed(request.say("账户不存在", "No such account"));
  if (source == target) return failed(request.say("转出与转入账户不能相同", "Choose two different accounts"));
  // The key is tested first because reading a missing key from a const Json is not allowed. A
  // missing amount becomes null and fails the number check below.
  const Json& amount = request.params.contains("money") ? request.params["money"] : Json();
  if (!amount.is_number()) return failed(request.say("请输入转账金额", "Please enter the amount"));
  // Exactly as sent: a third decimal is refused, not rounded.
  const AmountRead read = readAmount(amount);
  if (read.fault == AmountFault::TooLarge) return failed(request.say("转账金额超过上限", "The amount exceeds the limit"));
  if (read.fault != AmountFault::None) return failed(request.say("转账金额不正确", "Invalid amount"));
  const Cents money = read.cents;
  const QString currency = request.text("currency");
  // One member pointer picks the currency for the balance check, the debit and the credit, so the
  // three cannot differ.
  Cents OrganAccount::*balance = nullptr;
  if (currency == QLatin1String("HKD")) balance = &OrganAccount::hkd;
  else if (currency == QLatin1String("CNH")) balance = &OrganAccount::cnh;
  else return failed(request.say("币种不正确", "Unknown currency"));
  if (source->*balance < money) return failed(request.say("可用余额不足", "Insufficient balance"));
  // The penalty of a running financing comes out of the amount, as the
  // client's confirmation showed it: the source gives the whole amount.
  const Cents penalty = penalty_ ? std::clamp<Cents>(penalty_(session.userId, money), 0, money) : 0;
  // With 1000.00 sent and a penalty of 10.00, the source loses 1000.00 and the target gains
  // 990.00. The clamp keeps the penalty between zero and the amount, so the target never loses
  // money.
  source->*balance -= money;
  target->*balance += money - penalty;

  const qint64 transferNo = nextTransferNo_++;
  FlowEntry entry = FlowEntry::make(FlowGroup::Transfer, FlowType::kInternalTransfer, QDateTime::currentDateTime(),
                                    "机构内转", "Internal transfer", "成功", "Successful", 1);
  entry.json["createDate"] = utf8(entry.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  entry.json["currency"] = utf8(currency);
  entry.json["money"] = utf8(centsText(money));
  entry.json["sourceAccount"] = utf8(source->organCode);
  entry.json["targetAccount"] = utf8(target->organCode);
  entry.json["mark"] = utf8(request.text("mark"));
  entry.json["direction"] = 2;
  centre_.addFlow(session.userId, std::move(entry));

  Json data = Json::object();
  data["transferNo"] = utf8(QString::number(transferNo));
  data["money"] = centsToDouble(money);
  data["currency"] = utf8(currency);
  return businessOk(data, request.say("转账成功", "Transfer completed"));
}

void InnerTransfers::setPenalty(std::function<Cents(qint64, Cents)> penalty) { penalty_ = std::move(penalty); }

// Any currency other than CNH reads the HKD balance.
std::optional<Cents> InnerTransfers::balance(qint64 userId, const QString& decimalId, const QString& currency) {
  const OrganAccount* a = account(userId, decimalId);
  if (!a) return std::nullopt;
  return currency == QLatin1String("CNH") ? a->cnh : a->hkd;
}

Json InnerTransfers::ownedIds(qint64 userId) {
  Json ids = Json::array();
  for (const OrganAccount& a : accountsOf(userId)) ids.push_back(a.id);
  return ids;
}

}  // namespace sandbox
