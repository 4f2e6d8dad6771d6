// Users, sessions and mailed codes, kept in memory for the run. The demo
// user and a second client are seeded; reset() brings the seeded state back.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

namespace sandbox {

// Organisation types of a user: a person (0), an institution whose money
// the house moves for it (1), an institution with accounts of its own to
// move money between (-1).
inline constexpr int kOrganPerson = 0;
inline constexpr int kOrganHouseManaged = 1;
inline constexpr int kOrganWithAccounts = -1;
// The user state of a frozen account.
inline constexpr int kFrozenUserState = 2;

struct TradeAccount {
  QString accountNo;
  QString tradePasswordMd5;  // lower-case hex
  int accountCate = 1;
  int followNo = 0;
  int applyId = 0;
  // The financing expiry the trading-account login reminds of (1 = remind).
  int expireRemind = 0;
  QString expireDate;
};

struct User {
  qint64 userId = 0;
  qint64 futuresUserId = 0;
  QString email;
  QString realName;
  QString mobile;
  QString mobileType;
  QString loginPasswordMd5;  // lower-case hex
  QString riskAuthState = QStringLiteral("1");
  QString examineStatus = QStringLiteral("1");
  QString male = QStringLiteral("1");
  int grantLoginState = 0;
  int organUserType = kOrganHouseManaged;
  int rqstate = 0;
  int annualState = 0;
  QString annualMark;
  int state = 1;
  int algorithmState = 0;
  int userType = 1;
  int subscription = 2;  // quote level: 2 and 3 real time
  bool closeRequested = false;
  QList<TradeAccount> accounts;  // stock trading accounts (type 3)

  TradeAccount* account(const QString& accountNo);
};

struct Session {
  QString token;
  qint64 userId = 0;
  bool tradeLoggedIn = false;
};

enum class CodeCheck { Ok, Missing, Wrong, Expired };

// What a mailed code is for, told by the path that asked for it and checked
// by the path that takes it: the sign-in, password and settings codes of a
// registered address; the code that proves a signed-in user's new address
// (it changes that user's address and serves nothing else); the codes that
// confirm a change of the bank cards. A code of one purpose is unknown to the
// paths of another.
enum class CodePurpose { Account, NewAddress, BankCard };
enum class CodeSend { Sent, TooSoon };

enum class PasswordCheck { Ok, Wrong, Locked };

class Accounts {
 public:
  static constexpr int kCodeLifetimeSeconds = 5 * 60;
  static constexpr int kCodeAttempts = 5;
  static constexpr int kCodeResendSeconds = 60;
  // Wrong passwords in a row that lock the password, and for how long.
  static constexpr int kPasswordAttempts = 5;
  static constexpr int kPasswordLockSeconds = 15 * 60;
  // Codes one signed-in client may have mailed in a window, whatever the
  // addresses: a session is no licence to mail anyone at will.
  static constexpr int kClientCodes = 5;
  static constexpr int kClientCodeWindowSeconds = 10 * 60;

  Accounts();

  // Back to the seeded users, no sessions, no mailed codes, no resend pauses
  // and no locked passwords.
  void reset();

  User* user(qint64 userId);
  User* userByEmail(const QString& email);
  bool emailTaken(const QString& email, qint64 exceptUserId) const;

  // Sessions: a fresh random token per sign-in.
  Session& openSession(qint64 userId);
  Session* session(const QString& token);
  void closeSession(const QString& token);

  // Mailed codes: six digits, valid for five minutes and five attempts, used
  // once, each for its purpose and user. One code per address and path a
  // minute: a resend inside that minute mails nothing (else a caller could
  // draw codes without end and guess each five times). `userId` is the user
  // the code serves; 0 (an address nobody owns, asked for without a session)
  // gets the same answer and the same minute but nothing is mailed or kept.
  // Codes past their time are forgotten, and a user has at most one code for
  // a new address, so what is kept stays bounded by the users.
  void setMailer(std::function<void(const QString& email, const QString& code)> mailer) { mailer_ = std::move(mailer); }
  // `askedBy` is the signed-in client who asked (0: nobody signed in); past
  // kClientCodes in the window that client is told it asks too often.
  CodeSend mailCode(const QString& email, CodePurpose purpose, qint64 userId, qint64 askedBy = 0);
  CodeCheck useCode(const QString& email, CodePurpose purpose, qint64 userId, const QString& code);
  // The last code mailed to the address, used or not (the test mailbox).
  std::optional<QString> lastCode(const QString& email) const;
  // The address's code counts as expired, as if its five minutes had passed;
  // so the resend pause, shorter than them, has passed too.
  void expireCodes(const QString& email);

  // Passwords, given as the MD5 the user's record keeps. Five wrong ones in a
  // row lock that password for fifteen minutes; while it is locked even the
  // right one is refused. A right one clears the count.
  PasswordCheck checkLoginPassword(const User& user, const QString& candidateMd5);
  // A sign-in by password to an address nobody owns: always wrong, and
  // counted and locked in the same table and by the same rules as a user's
  // sign-in password, so the answers tell no address apart at any rate.
  PasswordCheck checkUnownedAddress(const QString& email);
  // Test control: how many addresses the resend minutes and the sign-in
  // failures each keep at most (the default a setting of 1 << 16; never
  // below 1). Entries beyond it go, oldest first.
  void setAddressTableCapacity(qsizetype capacity);
  PasswordCheck checkTradePassword(const User& user, const TradeAccount& account, const QString& candidateMd5);

  static QString md5(const QString& text);
  static QString normalizedEmail(const QString& email);

 private:
  struct MailedCode {
    QString code;
    QString email;  // normalized
    qint64 userId = 0;
    QDateTime sentAt;
    bool expired = false;
    int failures = 0;

    bool spent() const;
  };

  using Clock = std::chrono::steady_clock;

  struct PasswordFailures {
    int inARow = 0;
    Clock::time_point lockedUntil{};
    Clock::time_point lastWrong{};
  };

  // What is kept per e-mail address, registered or not, under the same
  // rules: entries keyed by a hash of the address under a key drawn per run
  // (the address itself is not kept), at most `capacity` of them. A new
  // address finds room by dropping the oldest entry that `evictable` allows,
  // after looking at a few at most; so the work per request and the memory
  // stay bounded however many addresses come, and no address is treated
  // otherwise for being known or not when the table is full.
  template <class T>
  class AddressTable {
   public:
    static constexpr qsizetype kDefaultCapacity = 1 << 16;

    T* find(const QString& key) {
      const auto it = entries_.find(qHash(key, seed_));
      return it == entries_.end() ? nullptr : &it->value;
    }
    // The address's entry, made when new; nullptr when no entry could be
    // dropped for it.
    T* findOrAdd(const QString& key, const std::function<bool(const T&)>& evictable) {
      const std::size_t hash = qHash(key, seed_);
      const auto it = entries_.find(hash);
      if (it != entries_.end()) return &it->value;
      if (entries_.size() >= capacity_ && !evictOne(evictable)) return nullptr;
      const quint64 stamp = nextStamp_++;
      order_.push_back({hash, stamp});
      if (order_.size() > 2 * std::size_t(capacity_) + 16) compact();
      return &entries_.insert(hash, Entry{T{}, stamp})->value;
    }
    void remove(const QString& key) { entries_.remove(qHash(key, seed_)); }
    void clear() {
      entries_.clear();
      order_.clear();
    }
    void setCapacity(qsizetype capacity) {
      capacity_ = std::max<qsizetype>(1, capacity);
      while (entries_.size() > capacity_ && evictOne([](const T&) { return true; })) {
      }
    }

   private:
    struct Entry {
      T value;
      quint64 stamp = 0;  // when it was made: its place in `order_`
    };
    // The most entries one request looks at to find one to drop.
    static constexpr int kMostLooks = 16;

    bool evictOne(const std::function<bool(const T&)>& evictable) {
      for (int looks = 0; looks < kMostLooks && !order_.empty(); ++looks) {
        const auto [hash, stamp] = order_.front();
        order_.pop_front();
        const auto it = entries_.find(hash);
        if (it == entries_.end() || it->stamp != stamp) continue;  // gone already
        if (evictable(it->value)) {
          entries_.erase(it);
          return true;
        }
        // Kept: it goes to the back, to be looked at again later.
        it->stamp = nextStamp_++;
        order_.push_back({hash, it->stamp});
      }
      return false;
    }
    void compact() {
      std::deque<std::pair<std::size_t, quint64>> live;
      for (const auto& [hash, stamp] : order_) {
        const auto it = entries_.constFind(hash);
        if (it != entries_.constEnd() && it->stamp == stamp) live.push_back({hash, stamp});
      }
      order_.swap(live);
    }

    std::size_t seed_ = QRandomGenerator::system()->generate64();
    qsizetype capacity_ = kDefaultCapacity;
    quint64 nextStamp_ = 1;
    QHash<std::size_t, Entry> entries_;
    std::deque<std::pair<std::size_t, quint64>> order_;  // oldest first; stale pairs are skipped
  };

  void seed();
  PasswordCheck checkPassword(const QString& key, bool matches);
  // The sign-in password of an address, registered or not.
  PasswordCheck checkAddressPassword(const QString& normalizedEmail, bool matches);
  static PasswordCheck judgePassword(PasswordFailures& failures, bool matches);
  // Whether the address's resend minute of the path runs; starts it when not.
  bool pauseRunning(CodePurpose purpose, const QString& normalizedEmail);
  // Drops spent codes, and mailbox entries of addresses that no user owns
  // and no code waits for.
  void forgetSpentCodes();

  QList<User> users_;
  QHash<QString, Session> sessions_;
  QHash<QString, MailedCode> codes_;  // by purpose and normalized e-mail: the code that still counts
  QHash<QString, QString> mailbox_;   // by normalized e-mail: the last code mailed
  AddressTable<Clock::time_point> lastSent_;  // by path and normalized e-mail
  QHash<QString, PasswordFailures> passwordFailures_;  // trading passwords, by user and account
  AddressTable<PasswordFailures> signInFailures_;  // login passwords, by normalized e-mail
  QHash<qint64, std::deque<Clock::time_point>> clientSends_;  // codes a signed-in client asked for, by user
  std::function<void(const QString&, const QString&)> mailer_;
};

// The seeded demo user.
inline constexpr const char* kDemoEmail = "demo@harbor-crest.test";
inline constexpr const char* kDemoLoginPassword = "Demo1234";
inline constexpr const char* kDemoTradePassword = "123456";
inline constexpr const char* kDemoAccountNo = "88000001";
inline constexpr qint64 kDemoUserId = 10001;
// A second seeded client, of organisation type 1, with the demo user's
// passwords.
inline constexpr const char* kHouseManagedEmail = "institution@harbor-crest.test";
inline constexpr const char* kHouseManagedAccountNo = "88000003";
inline constexpr qint64 kHouseManagedUserId = 10003;

}  // namespace sandbox
