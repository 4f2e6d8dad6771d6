// Users, sessions and mailed codes, kept in memory for the run. The demo
// user and a second client are seeded; reset() brings the seeded state back.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <chrono>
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

// What a mailed code is for: the sign-in and settings codes, or the codes
// that confirm a change of the bank cards. Each has its own resend pause.
enum class CodePurpose { Account, BankCard };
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
  // once. One code per address and purpose a minute: a resend inside that
  // minute mails nothing (else a caller could draw codes without end and
  // guess each five times).
  void setMailer(std::function<void(const QString& email, const QString& code)> mailer) { mailer_ = std::move(mailer); }
  CodeSend mailCode(const QString& email, CodePurpose purpose);
  CodeCheck useCode(const QString& email, const QString& code);
  // The last code mailed to the address, used or not (the test mailbox).
  std::optional<QString> lastCode(const QString& email) const;
  // The address's code counts as expired, as if its five minutes had passed;
  // so the resend pause, shorter than them, has passed too.
  void expireCodes(const QString& email);

  // Passwords, given as the MD5 the user's record keeps. Five wrong ones in a
  // row lock that password for fifteen minutes; while it is locked even the
  // right one is refused. A right one clears the count.
  PasswordCheck checkLoginPassword(const User& user, const QString& candidateMd5);
  PasswordCheck checkTradePassword(const User& user, const TradeAccount& account, const QString& candidateMd5);

  static QString md5(const QString& text);
  static QString normalizedEmail(const QString& email);

 private:
  struct MailedCode {
    QString code;
    QDateTime sentAt;
    bool expired = false;
    int failures = 0;
  };

  using Clock = std::chrono::steady_clock;

  struct PasswordFailures {
    int inARow = 0;
    Clock::time_point lockedUntil{};
  };

  void seed();
  PasswordCheck checkPassword(const QString& key, bool matches);

  QList<User> users_;
  QHash<QString, Session> sessions_;
  QHash<QString, MailedCode> codes_;  // by normalized e-mail: the code that still counts
  QHash<QString, QString> mailbox_;   // by normalized e-mail: the last code mailed
  QHash<QString, Clock::time_point> lastSent_;  // by purpose and normalized e-mail
  QHash<QString, PasswordFailures> passwordFailures_;  // by password (user, or user and account)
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
