/*
 * Serves the requests that list, add, edit and remove a user's bank cards and institutional
 * accounts, held in memory by user id. Lookups go through cardsOf, which creates the user's first
 * card on demand, so the other methods need not handle a user without a list. The two save methods
 * validate the form into a fresh BankCard and pass it to store, which checks the mailed code and
 * only then touches the list. Removal keeps the same order: find the card, check the code, change
 * the list.
 */
#include "bank_cards.h"

#include <QRegularExpression>

#include "account_api.h"
#include "reference_lists.h"
#include "rng.h"

namespace sandbox {

namespace {

ApiReply failed(const QString& msg) { return businessError(kCodeFailed, msg); }

// The code of a bank that is not in the option list.
const QString kUnlistedBank = QStringLiteral("QTYH");

// A row links to its parent by id text, so a city is reachable only through a province row that
// has exactly that id.
struct Area {
  const char* id;
  const char* zh;
  const char* en;
  const char* parent;  // a province's country, a city's province
};

// Regions of the card form, by country.
constexpr Area kProvinces[] = {
    {"44", "广东省", "Guangdong", "86"},   {"11", "北京市", "Beijing", "86"},
    {"31", "上海市", "Shanghai", "86"},    {"8521", "香港岛", "Hong Kong Island", "852"},
    {"8522", "九龙", "Kowloon", "852"},    {"8523", "新界", "New Territories", "852"},
    {"8531", "澳门半岛", "Macao Peninsula", "853"},
};
// Each parent here must be an id in kProvinces; a city with another parent would never appear in
// the reply of areas.
constexpr Area kCities[] = {
    {"4403", "深圳市", "Shenzhen", "44"},     {"4401", "广州市", "Guangzhou", "44"},
    {"1101", "北京市", "Beijing", "11"},      {"3101", "上海市", "Shanghai", "31"},
    {"85211", "中西区", "Central and Western", "8521"}, {"85212", "湾仔区", "Wan Chai", "8521"},
    {"85221", "油尖旺区", "Yau Tsim Mong", "8522"},     {"85222", "观塘区", "Kwun Tong", "8522"},
    {"85231", "沙田区", "Sha Tin", "8523"},            {"85311", "花地玛堂区", "Our Lady of Fatima", "8531"},
};

// Compares decimal texts, not numbers, so "86" can match but "086" cannot. The lists are held in a
// local because looping straight over a member of the returned temporary would leave the loop with
// a dangling reference.
bool countryListed(const QString& id) {
  const Json lists = accountOpeningLists();
  for (const Json& c : lists["countrytype"])
    if (QString::number(c["id"].get<qint64>()) == id) return true;
  return false;
}

// Returns an empty text for a code that is neither listed nor kUnlistedBank; savePersonal relies
// on that to reject unknown banks.
QString bankName(const QString& code, const ApiRequest& request) {
  if (code == kUnlistedBank) return request.say("其他银行", "Other bank");
  const Json lists = accountOpeningLists();
  for (const Json& b : lists["banktype"])
    if (fromUtf8(b["code"].get<std::string>()) == code) return fromUtf8(b["name"].get<std::string>());
  return {};
}

// Both the id and the parent must match: city 4403 is found under province 44, but under province
// 11 the result is nullptr. That stops a form from pairing a real city with the wrong province.
const Area* areaIn(const auto& table, const QString& id, const QString& parent) {
  for (const Area& a : table)
    if (id == QLatin1String(a.id) && parent == QLatin1String(a.parent)) return &a;
  return nullptr;
}

// True for 86, 852 and 853 with the present table. For other countries savePersonal cannot check
// the region against a list.
bool hasProvinces(const QString& country) {
  for (const Area& a : kProvinces)
    if (country == QLatin1String(a.parent)) return true;
  return false;
}

// Shows the first and last four characters: 6217123456789012 becomes "6217 **** **** 9012". With
// eight characters or fewer those two ends would already reveal the whole number, so it is
// returned unchanged.
QString maskedNumber(const QString& number) {
  if (number.size() <= 8) return number;
  return number.left(4) + QStringLiteral(" **** **** ") + number.right(4);
}

// Removes spaces only, so a number typed in groups is accepted; whatever else was typed stays for
// the caller's pattern to judge.
QString digitsOnly(QString text) {
  text.remove(QLatin1Char(' '));
  return text;
}

}  // namespace

BankCards::BankCards(Accounts& accounts) : accounts_(accounts) {}

// Ids start over as well, so an id handed out before a reset may afterwards name a different card,
// even another user's.
void BankCards::reset() {
  cards_.clear();
  nextId_ = 5001;
}

// Returns the stored list itself, so callers can change it in place. The reference must not be
// kept across a call that may seed another user, since inserting into the hash can move its
// entries.
QList<BankCard>& BankCards::cardsOf(qint64 userId) {
  auto it = cards_.find(userId);
  if (it == cards_.end()) {
    // Every user starts with the account the trading account was opened
    // with: a person's salary card, an institution's bank account.
    Rng rng(Rng::mix({0xBA4Cu, std::uint64_t(userId)}));
    // The user may be unknown here; the null check below then gives a personal card rather than
    // failing.
    const User* user = accounts_.user(userId);
    BankCard card;
    // Ids come from one counter shared by all users, so a seeded card's id depends on who is
    // served first, whereas the random seed for its number depends on the user id alone.
    card.id = nextId_++;
    if (user && user->organUserType != kOrganPerson) {
      card.institutional = true;
      card.bankUser = user->realName;
      card.bankAccount = QStringLiteral("0128%1%2")
                             .arg(rng.between(100000, 999999), 6, 10, QLatin1Char('0'))
                             .arg(rng.between(1000, 9999), 4, 10, QLatin1Char('0'));
      card.bankName = QStringLiteral("澜汀银行");
      card.swiftCode = QStringLiteral("LTBKHKHH");
      card.bankAddress = QStringLiteral("香港中环澜汀大厦");
    } else {
      card.cardNo = QStringLiteral("6217%1%2")
                        .arg(rng.between(100000, 999999), 6, 10, QLatin1Char('0'))
                        .arg(rng.between(100000, 999999), 6, 10, QLatin1Char('0'));
      card.bankCode = QStringLiteral("LTB");
      // The region ids must agree with the tables above: city 4403 lies in province 44, which lies
      // in country 86. Otherwise saving this card unchanged from the edit form would be refused.
      card.country = QStringLiteral("86");
      card.province = QStringLiteral("44");
      card.city = QStringLiteral("4403");
      card.branchName = QStringLiteral("澜汀银行深圳福田支行");
    }
    it = cards_.insert(userId, QList<BankCard>{card});
  }
  return *it;
}

// Seeds the list if needed, so the first card counts as owned even when the user has never asked
// for the list.
bool BankCards::owns(qint64 userId, qint64 id) {
  for (const BankCard& c : cardsOf(userId))
    if (c.id == id) return true;
  return false;
}

// Gives nullptr for an empty or non-numeric id as well as for an id that belongs to someone else,
// so callers answer these cases alike. The pointer goes into the stored list and holds only until
// that list grows or shrinks.
BankCard* BankCards::card(qint64 userId, const QString& decimalId) {
  bool ok = false;
  const qint64 id = decimalId.trimmed().toLongLong(&ok);
  if (!ok) return nullptr;
  for (BankCard& c : cardsOf(userId))
    if (c.id == id) return &c;
  return nullptr;
}

Json BankCards::cardJson(const BankCard& c, const ApiRequest& request) const {
  Json j = Json::object();
  // The two kinds keep their number in different fields; picking it once lets the masked and the
  // full form below come from the same value.
  const QString number = c.institutional ? c.bankAccount : c.cardNo;
  j["cardNo"] = utf8(maskedNumber(number));
  j["cardNoEdit"] = utf8(number);
  j["bankName"] = utf8(c.institutional ? c.bankName : bankName(c.bankCode, request));
  j["cardType"] = utf8(c.institutional ? request.say("机构账户", "Institutional account")
                                       : request.say("储蓄卡", "Debit card"));
  // The sandbox serves no images: the list shows no logo.
  j["logo"] = "";
  j["backImg"] = "";
  j["id"] = c.id;
  j["bankCode"] = utf8(c.bankCode);
  j["province"] = utf8(c.province);
  j["country"] = utf8(c.country);
  j["city"] = utf8(c.city);
  j["branchName"] = utf8(c.branchName);
  j["bankUser"] = utf8(c.bankUser);
  // The list names an institutional account's values unlike the save: its
  // `bankAccount` is the account's name (the save's `bankUser`), the number
  // being `cardNoEdit`.
  j["bankAccount"] = utf8(c.institutional ? c.bankUser : c.bankAccount);
  j["swiftCode"] = utf8(c.swiftCode);
  j["pathCode"] = utf8(c.pathCode);
  j["bankAddress"] = utf8(c.bankAddress);
  return j;
}

// Both accepted types return the user's whole list, personal and institutional entries together.
ApiReply BankCards::list(const ApiRequest& request, Session& session) {
  const QString type = request.text("type");
  if (type != QLatin1String("1") && type != QLatin1String("2"))
    return failed(request.say("查询类型不正确", "Unknown list type"));
  Json items = Json::array();
  for (const BankCard& c : cardsOf(session.userId)) items.push_back(cardJson(c, request));
  return businessOk(items, request.say("成功", "success"));
}

// Builds a tree of provinces with their cities, turning the id texts into JSON numbers. Country
// 853 gives province 8531 with the single child 85311; a listed country without provinces gives an
// empty array and still succeeds.
ApiReply BankCards::areas(const ApiRequest& request, Session& session) const {
  Q_UNUSED(session);
  const QString country = request.text("id").trimmed();
  if (!countryListed(country)) return failed(request.say("国家或地区不存在", "No such country or area"));
  Json provinces = Json::array();
  for (const Area& p : kProvinces) {
    if (country != QLatin1String(p.parent)) continue;
    Json cities = Json::array();
    for (const Area& c : kCities)
      if (QLatin1String(c.parent) == QLatin1String(p.id))
        cities.push_back({{"label", utf8(request.say(c.zh, c.en))}, {"value", QByteArray(c.id).toLongLong()}});
    provinces.push_back(
        {{"label", utf8(request.say(p.zh, p.en))}, {"value", QByteArray(p.id).toLongLong()}, {"children", cities}});
  }
  return businessOk(provinces, request.say("成功", "success"));
}

ApiReply BankCards::sendCode(const ApiRequest& request, Session& session) {
  const User* user = accounts_.user(session.userId);
  if (!user) return failed(request.say("用户不存在", "No such user"));
  if (request.text("type") != QLatin1String("2"))
    return failed(request.say("验证码类型不正确", "Unknown code type"));
  // The code goes to the address on file, whatever address the request
  // names: a caller cannot have it mailed elsewhere.
  if (accounts_.mailCode(user->email, CodePurpose::BankCard, user->userId) == CodeSend::TooSoon) return codeSentTooSoon(request);
  return businessOk(nullptr, request.say("验证码已发送", "The verification code has been sent"));
}

// Uses the same address, purpose and user id that sendCode mailed with; if the two calls differed,
// a correctly typed code would not be found.
std::optional<ApiReply> BankCards::checkCode(const ApiRequest& request, const Session& session) {
  const User* user = accounts_.user(session.userId);
  if (!user) return failed(request.say("用户不存在", "No such user"));
  return codeRefusal(request, accounts_.useCode(user->email, CodePurpose::BankCard, user->userId, request.text("code")));
}

// `existing` must come from card() for the same user, with no change to the list in between,
// because the edit writes through that pointer.
ApiReply BankCards::store(const ApiRequest& request, Session& session, BankCard* existing, BankCard next) {
  // Callers validate the form first, so a mistyped field does not cost the user a code, and a
  // refused code leaves both the list and the id counter as they were.
  if (auto refusal = checkCode(request, session)) return *refusal;
  if (existing) {
    // The form builds `next` with id 0; taking over the old id keeps references to the card valid
    // after an edit.
    next.id = existing->id;
    *existing = next;
  } else {
    next.id = nextId_++;
    cardsOf(session.userId).append(next);
  }
  return businessOk(cardJson(next, request), request.say("保存成功", "Saved"));
}

// An empty id adds a card and any other id edits one. Fields are checked in order and the first
// bad one decides the message; nothing is stored before store is reached.
ApiReply BankCards::savePersonal(const ApiRequest& request, Session& session) {
  QList<BankCard>& cards = cardsOf(session.userId);
  BankCard* existing = nullptr;
  if (!request.text("id").isEmpty()) {
    existing = card(session.userId, request.text("id"));
    // An institutional account cannot be turned into a personal card by sending its id here.
    if (!existing || existing->institutional) return failed(request.say("银行卡不存在", "No such bank card"));
  }
  BankCard next;
  next.cardNo = digitsOnly(request.text("cardNo"));
  static const QRegularExpression number(QStringLiteral("^[0-9]{8,30}$"));
  if (!number.match(next.cardNo).hasMatch()) return failed(request.say("银行卡号不正确", "Invalid card number"));
  next.bankCode = request.text("bankCode").trimmed();
  if (bankName(next.bankCode, request).isEmpty()) return failed(request.say("请选择开户银行", "Please choose a bank"));
  next.branchName = request.text("branchName").trimmed();
  if (next.branchName.isEmpty())
    return failed(request.say("请填写开户支行", "Please enter the opening branch"));
  // For an unlisted bank the region fields stay empty even if the request sends them.
  if (next.bankCode != kUnlistedBank) {
    next.country = request.text("country").trimmed();
    next.province = request.text("province").trimmed();
    next.city = request.text("city").trimmed();
    if (!countryListed(next.country)) return failed(request.say("请选择国家或地区", "Please choose a country or area"));
    // Where the country has provinces, both levels must match: 86, 44, 4403 passes and 86, 11,
    // 4403 fails. Elsewhere any region is accepted, which is why the next check still demands that
    // neither field is empty.
    const bool known = !hasProvinces(next.country) ||
                       (areaIn(kProvinces, next.province, next.country) && areaIn(kCities, next.city, next.province));
    if (!known || next.province.isEmpty() || next.city.isEmpty())
      return failed(request.say("请选择开户省市", "Please choose the province and city"));
  }
  // Comparing addresses skips the card being edited, so it may keep its number. Only this user's
  // cards are searched; two users may bind the same number.
  for (const BankCard& c : cards)
    if (&c != existing && !c.institutional && c.cardNo == next.cardNo)
      return failed(request.say("该银行卡已绑定", "This card is already bound"));
  return store(request, session, existing, std::move(next));
}

ApiReply BankCards::saveInstitutional(const ApiRequest& request, Session& session) {
  QList<BankCard>& cards = cardsOf(session.userId);
  BankCard* existing = nullptr;
  if (!request.text("id").isEmpty()) {
    existing = card(session.userId, request.text("id"));
    if (!existing || !existing->institutional) return failed(request.say("银行账户不存在", "No such bank account"));
  }
  BankCard next;
  next.institutional = true;
  next.bankUser = request.text("bankUser").trimmed();
  // Hyphens are kept, so 12-3456 and 123456 count as two different accounts in the duplicate check
  // below.
  next.bankAccount = digitsOnly(request.text("bankAccount"));
  next.bankName = request.text("bankName").trimmed();
  next.swiftCode = request.text("swiftCode").trimmed().toUpper();
  next.pathCode = request.text("pathCode").trimmed();
  next.bankAddress = request.text("bankAddress").trimmed();
  static const QRegularExpression account(QStringLiteral("^[0-9A-Za-z-]{6,34}$"));
  // Eight characters, or eleven with the optional group of three; nine or ten fail. The code was
  // put in upper case above, so lower-case input passes.
  static const QRegularExpression swift(QStringLiteral("^[A-Z0-9]{8}([A-Z0-9]{3})?$"));
  if (next.bankUser.isEmpty()) return failed(request.say("请填写账户名称", "Please enter the account holder"));
  if (!account.match(next.bankAccount).hasMatch()) return failed(request.say("银行账号不正确", "Invalid account number"));
  if (next.bankName.isEmpty()) return failed(request.say("请填写银行名称", "Please enter the bank name"));
  if (!swift.match(next.swiftCode).hasMatch()) return failed(request.say("SWIFT代码不正确", "Invalid SWIFT code"));
  if (next.bankAddress.isEmpty()) return failed(request.say("请填写银行地址", "Please enter the bank address"));
  for (const BankCard& c : cards)
    if (&c != existing && c.institutional && c.bankAccount == next.bankAccount)
      return failed(request.say("该银行账户已绑定", "This account is already bound"));
  return store(request, session, existing, std::move(next));
}

ApiReply BankCards::remove(const ApiRequest& request, Session& session) {
  const BankCard* found = card(session.userId, request.text("id"));
  if (!found) return failed(request.say("银行卡不存在", "No such bank card"));
  // The id is copied so that the removal below does not depend on a pointer into the list it is
  // changing.
  const qint64 id = found->id;
  if (auto refusal = checkCode(request, session)) return *refusal;
  // Removing the last card leaves an empty list under the user's key. cardsOf therefore finds an
  // entry and does not seed the first card again until a reset.
  cardsOf(session.userId).removeIf([id](const BankCard& c) { return c.id == id; });
  return businessOk(nullptr, request.say("解绑成功", "Card removed"));
}

Json BankCards::ownedIds(qint64 userId) {
  Json ids = Json::array();
  for (const BankCard& c : cardsOf(userId)) ids.push_back(c.id);
  return ids;
}

}  // namespace sandbox
