#include "accounts.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>
#include <utility>

namespace sandbox {

TradeAccount* User::account(const QString& accountNo) {
  for (TradeAccount& candidate : accounts)
    if (candidate.accountNo == accountNo) return &candidate;
  return nullptr;
}

Accounts::Accounts() { seed(); }

void Accounts::seed() {
  users_.clear();
  const auto client = [this](qint64 userId, const char* email, const char* realName, int organUserType,
                             const char* accountNo, const char* mobile) {
    User user;
    user.userId = userId;
    user.futuresUserId = userId + 10000;
    user.email = QString::fromLatin1(email);
    user.realName = QString::fromUtf8(realName);
    user.mobile = QString::fromLatin1(mobile);
    user.mobileType = QStringLiteral("86");
    user.loginPasswordMd5 = md5(QString::fromLatin1(kDemoLoginPassword));
    user.organUserType = organUserType;
    TradeAccount account;
    account.accountNo = QString::fromLatin1(accountNo);
    account.tradePasswordMd5 = md5(QString::fromLatin1(kDemoTradePassword));
    user.accounts.append(account);
    users_.append(user);
  };
  // The demo client trades for an institution with accounts of its own to
  // move money between (-1), so every fund action is open to it.
  client(kDemoUserId, kDemoEmail, "演示用户", kOrganWithAccounts, kDemoAccountNo, "13900001234");
  // An institution whose money the house moves for it (1): no deposits,
  // withdrawals, internal transfers or card changes of its own.
  client(kHouseManagedUserId, kHouseManagedEmail, "演示机构", kOrganHouseManaged, kHouseManagedAccountNo,
         "13900005678");
}

void Accounts::reset() {
  seed();
  sessions_.clear();
  codes_.clear();
  mailbox_.clear();
  lastSent_.clear();
  passwordFailures_.clear();
  signInFailures_.clear();
  clientSends_.clear();
  setAddressTableCapacity(AddressTable<PasswordFailures>::kDefaultCapacity);
}

User* Accounts::user(qint64 userId) {
  for (User& candidate : users_)
    if (candidate.userId == userId) return &candidate;
  return nullptr;
}

User* Accounts::userByEmail(const QString& email) {
  const QString wanted = normalizedEmail(email);
  for (User& candidate : users_)
    if (normalizedEmail(candidate.email) == wanted) return &candidate;
  return nullptr;
}

bool Accounts::emailTaken(const QString& email, qint64 exceptUserId) const {
  const QString wanted = normalizedEmail(email);
  for (const User& candidate : users_)
    if (candidate.userId != exceptUserId && normalizedEmail(candidate.email) == wanted) return true;
  return false;
}

Session& Accounts::openSession(qint64 userId) {
  QString token;
  do {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    token = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
  } while (sessions_.contains(token));
  Session session;
  session.token = token;
  session.userId = userId;
  return *sessions_.insert(token, session);
}

Session* Accounts::session(const QString& token) {
  if (token.isEmpty()) return nullptr;
  const auto it = sessions_.find(token);
  return it == sessions_.end() ? nullptr : &*it;
}

void Accounts::closeSession(const QString& token) { sessions_.remove(token); }

namespace {

// The resend minute runs per address and asking path: the sign-in, settings
// and new-address codes come from one path, the card codes from another.
QString pauseKey(CodePurpose purpose, const QString& normalizedEmail) {
  return (purpose == CodePurpose::BankCard ? QStringLiteral("card:") : QStringLiteral("account:")) + normalizedEmail;
}

QString codeKey(CodePurpose purpose, const QString& normalizedEmail) {
  return QString::number(int(purpose)) + QLatin1Char(':') + normalizedEmail;
}

}  // namespace

bool Accounts::MailedCode::spent() const {
  return expired || failures >= kCodeAttempts || sentAt.secsTo(QDateTime::currentDateTimeUtc()) > kCodeLifetimeSeconds;
}

bool Accounts::pauseRunning(CodePurpose purpose, const QString& normalizedEmail) {
  const Clock::time_point now = Clock::now();
  const std::chrono::seconds pause(kCodeResendSeconds);
  // Registered or not, an address's minute is kept alike. A full table drops
  // its oldest minute, the one nearest its end, to make room.
  Clock::time_point* last =
      lastSent_.findOrAdd(pauseKey(purpose, normalizedEmail), [](const Clock::time_point&) { return true; });
  if (*last != Clock::time_point{} && now - *last < pause) return true;
  *last = now;
  return false;
}

void Accounts::setAddressTableCapacity(qsizetype capacity) {
  lastSent_.setCapacity(capacity);
  signInFailures_.setCapacity(capacity);
}

void Accounts::forgetSpentCodes() {
  codes_.removeIf([](const auto& entry) { return entry.value().spent(); });
  QSet<QString> waiting;
  for (const MailedCode& mailed : std::as_const(codes_)) waiting.insert(mailed.email);
  mailbox_.removeIf([&](const auto& entry) { return !waiting.contains(entry.key()) && !userByEmail(entry.key()); });
}

CodeSend Accounts::mailCode(const QString& email, CodePurpose purpose, qint64 userId, qint64 askedBy) {
  const QString address = normalizedEmail(email);
  std::deque<Clock::time_point>* asked = nullptr;
  if (askedBy != 0) {
    const Clock::time_point now = Clock::now();
    asked = &clientSends_[askedBy];
    while (!asked->empty() && now - asked->front() >= std::chrono::seconds(kClientCodeWindowSeconds))
      asked->pop_front();
    if (asked->size() >= std::size_t(kClientCodes)) return CodeSend::TooSoon;
  }
  if (pauseRunning(purpose, address)) return CodeSend::TooSoon;
  if (asked) asked->push_back(Clock::now());
  if (userId == 0) return CodeSend::Sent;
  // One new address at a time per user: a code for another one replaces it.
  if (purpose == CodePurpose::NewAddress)
    codes_.removeIf([&](const auto& entry) {
      return entry.key().startsWith(codeKey(purpose, QString())) && entry.value().userId == userId;
    });
  const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
  MailedCode mailed;
  mailed.code = code;
  mailed.email = address;
  mailed.userId = userId;
  mailed.sentAt = QDateTime::currentDateTimeUtc();
  codes_.insert(codeKey(purpose, address), mailed);
  mailbox_.insert(address, code);
  forgetSpentCodes();
  if (mailer_) mailer_(email.trimmed(), code);
  return CodeSend::Sent;
}

CodeCheck Accounts::useCode(const QString& email, CodePurpose purpose, qint64 userId, const QString& code) {
  const auto it = codes_.find(codeKey(purpose, normalizedEmail(email)));
  // A code of another purpose, or for another user, is no code here.
  if (it == codes_.end() || it->userId != userId) return CodeCheck::Missing;
  if (it->spent()) return CodeCheck::Expired;
  if (it->code != code.trimmed()) {
    ++it->failures;
    return CodeCheck::Wrong;
  }
  // A code serves once.
  codes_.erase(it);
  return CodeCheck::Ok;
}

std::optional<QString> Accounts::lastCode(const QString& email) const {
  const auto it = mailbox_.constFind(normalizedEmail(email));
  if (it == mailbox_.constEnd()) return std::nullopt;
  return *it;
}

void Accounts::expireCodes(const QString& email) {
  const QString address = normalizedEmail(email);
  for (CodePurpose purpose : {CodePurpose::Account, CodePurpose::NewAddress, CodePurpose::BankCard}) {
    const auto it = codes_.find(codeKey(purpose, address));
    if (it != codes_.end()) it->expired = true;
    lastSent_.remove(pauseKey(purpose, address));
  }
}

PasswordCheck Accounts::checkLoginPassword(const User& user, const QString& candidateMd5) {
  return checkAddressPassword(normalizedEmail(user.email), candidateMd5.trimmed().toLower() == user.loginPasswordMd5);
}

PasswordCheck Accounts::checkTradePassword(const User& user, const TradeAccount& account, const QString& candidateMd5) {
  return checkPassword(QStringLiteral("trade:%1:%2").arg(user.userId).arg(account.accountNo),
                       candidateMd5.trimmed().toLower() == account.tradePasswordMd5);
}

PasswordCheck Accounts::checkUnownedAddress(const QString& email) {
  return checkAddressPassword(normalizedEmail(email), false);
}

PasswordCheck Accounts::checkAddressPassword(const QString& normalizedEmail, bool matches) {
  const Clock::time_point now = Clock::now();
  PasswordFailures* failures = signInFailures_.find(normalizedEmail);
  if (!failures) {
    // Nothing counted against the address: the right password needs no room.
    if (matches) return PasswordCheck::Ok;
    // A running lock is never dropped to make room, or flooding the table
    // would lift it. With no room at all, a new address is refused as a
    // locked one is: nothing is guessed uncounted.
    failures = signInFailures_.findOrAdd(normalizedEmail,
                                         [&](const PasswordFailures& past) { return now >= past.lockedUntil; });
    if (!failures) return PasswordCheck::Locked;
  }
  const PasswordCheck check = judgePassword(*failures, matches);
  if (check == PasswordCheck::Ok) signInFailures_.remove(normalizedEmail);
  return check;
}

PasswordCheck Accounts::checkPassword(const QString& key, bool matches) {
  const PasswordCheck check = judgePassword(passwordFailures_[key], matches);
  if (check == PasswordCheck::Ok) passwordFailures_.remove(key);
  return check;
}

PasswordCheck Accounts::judgePassword(PasswordFailures& failures, bool matches) {
  const Clock::time_point now = Clock::now();
  // A locked password answers nothing about the guess, right or wrong.
  if (now < failures.lockedUntil) return PasswordCheck::Locked;
  if (matches) return PasswordCheck::Ok;
  failures.lastWrong = now;
  if (++failures.inARow < kPasswordAttempts) return PasswordCheck::Wrong;
  failures.inARow = 0;
  failures.lockedUntil = now + std::chrono::seconds(kPasswordLockSeconds);
  return PasswordCheck::Locked;
}

QString Accounts::md5(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString Accounts::normalizedEmail(const QString& email) { return email.trimmed().toLower(); }

}  // namespace sandbox
