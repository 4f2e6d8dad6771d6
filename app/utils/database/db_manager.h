// The local database: the signed-in user and the user's trading accounts, so
// every screen can ask without a server call who is signed in, whether the
// account is frozen and whether the trading account is opened and logged in.
//
// The file is "harbor_crest.db" in the folder "database" of the
// application-support folder (created when missing), an SQLite database of
// schema version 7 (PRAGMA user_version). Opening a new file creates the two
// tables; a file of a lower version loses both tables and gets them new and
// empty (the next login writes the rows again). Every open of the same path
// in this process shares one connection, so the process-wide manager and any
// manager made directly work on the same open database.
//
// The current user is the preference "userId": every look-up picks its rows
// by it, and before the first login (no such preference) every look-up finds
// nothing, without touching the file.
//
// The tables are small and every statement runs on the event-loop thread, so
// each operation is complete when it returns and hands its result back
// directly. This gives callers more than they may rely on: everything
// saveUser() starts, its trading-account rows included, is written by the time
// it returns. Values always go into statements as bound parameters.
//
// Failures: an operation that fails (the file cannot be opened, a statement
// fails, a stored value does not fit its record) answers nothing (nullopt) and
// says why on the diagnostic output. A look-up that finds no row answers an
// empty record.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"

struct MobileLoginInfo;
struct RespEmailLogin;
struct UserAccountInfo;

class DBManager {
 public:
  static constexpr int kVersion = 7;
  static constexpr const char* kUserTableSql =
      "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT,mobile TEXT,mobileNo TEXT,"
      "mailNo TEXT,mobileType TEXT,examineStatus TEXT,realName TEXT,male TEXT,riskAuthState TEXT,"
      "grantLoginState INTEGER,organUserType INTEGER,rqstate INTEGER,annualState INTEGER,"
      "annualMark TEXT,state INTEGER,algorithmState INTEGER)";
  static constexpr const char* kTradeAccountTableSql =
      "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,"
      "accountNo TEXT,status INTEGER,statusStr TEXT,expireDate TEXT,expireRemind INTEGER,"
      "accountCate INTEGER,followNo INTEGER,applyId INTEGER)";

  // A manager of one's own; it shares the open database with every other.
  DBManager() = default;

  // The manager registered in the locator (a new one when none is).
  static DBManager& getInstance();

  // Where the database file lives for the current application-support folder.
  static QString databasePath();

  // Opens the database (creating or upgrading it) or returns the connection
  // already open for this path. Not kept by the manager. On failure the
  // answer is not open, and the next call tries again.
  QSqlDatabase initDB();
  // The open database: the first use opens it and keeps it.
  QSqlDatabase database();

  // The current user's row; empty when there is none.
  std::optional<DBUser> getUser();
  // The row of the given user; the first when several match; empty when none.
  std::optional<DBUser> getUserById(qint64 userId);

  // Keeps a login reply (e-mail login or user-info query): the preferences
  // "token", "userId", "mobile" and "email", one trading-account row per
  // listed account (inserted when new, else its status and status text
  // refreshed) and the user's row. Answers the new user row's id, or the
  // number of user rows updated; the login counts as kept when it is above 0.
  // A reply without token, user id, phone number or e-mail address is refused
  // before anything is written. A listed account whose type or status is not
  // a decimal integer is skipped and does not fail the call.
  std::optional<qint64> saveUser(const RespEmailLogin& reply);
  // Every column of the user's row (found by the reply's userId) from the
  // reply. Answers the number of rows updated.
  std::optional<qint64> updateUser(const MobileLoginInfo& info);
  // The preferences "mobile" and "email" from the record, then every column
  // of the row found by the record's userId. A record without phone number or
  // e-mail address is refused before anything is written.
  std::optional<qint64> saveUserByDBUser(const DBUser& user);

  // The current user's row of the given account type; empty when none.
  std::optional<DBUserTradeAccount> getTradeAccount(qint64 accountType);
  // Every column of the current user's row of the record's account type from
  // the record. Answers the number of rows updated.
  std::optional<qint64> saveTradeAccount(const DBUserTradeAccount& account);
  // Only the status and status text of the current user's row of the
  // account's type, from the account's texts. Answers the number of rows
  // updated.
  std::optional<qint64> updateTradeAccount(const UserAccountInfo& account);

  // The stock trading account (type 3) is logged in (status 1).
  bool isStockLogin();
  // The stock trading account is opened (a status other than 0).
  bool isStockEnable();
  // A session by e-mail exists (the preference "emailLogin").
  static bool isEmailLogin();

  // Tests: forgets the open databases of every manager, so the next use
  // opens the file under the then current application-support folder.
  // Managers made directly must be gone by then.
  static void reopenForTests();

 private:
  std::optional<DBUser> findUser(const QVariant& userId);
  std::optional<DBUserTradeAccount> findTradeAccount(const QVariant& userId, qint64 accountType);
  // The step of saveUser for one listed account.
  void keepTradeAccount(const UserAccountInfo& account, const MobileLoginInfo& info);

  std::optional<QSqlDatabase> database_;
};
