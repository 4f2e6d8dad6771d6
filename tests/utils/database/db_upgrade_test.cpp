// Files left by every older version, made with the sqlite3 shell as those
// versions would have left them: each loses its tables and rows, gets both
// tables new and empty at version 7, and then keeps a login like a new file.
#include <gtest/gtest.h>

#include <QDir>
#include <ostream>
#include <string>

#include "database_test_support.h"

namespace {

using database_testing::DatabaseTest;

struct OldFile {
  int version;
  const char* layout;  // what the file holds, for the failure message
  const char* sql;     // run by the shell on an empty file; ends with its version
};

void PrintTo(const OldFile& file, std::ostream* os) { *os << "version " << file.version << ", " << file.layout; }

// The layouts grow the way the records did: first a user table alone, then
// the trading accounts beside it, then more columns, an index and a trigger,
// a write-ahead log; every file carries rows that must not survive.
const OldFile kOldFiles[] = {
    {1, "only a short user table, with a row",
     "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT,mobile TEXT,realName TEXT);"
     "INSERT INTO User (userId, mail, mobile, realName) VALUES (1001, 'old@example.com', '13800000000', 'old');"
     "PRAGMA user_version = 1;"},
    {2, "only the user table",
     "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER);"
     "INSERT INTO User (userId) VALUES (1001);"
     "PRAGMA user_version = 2;"},
    {3, "both tables, the accounts with an index, rows in both",
     "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT,mobile TEXT,mobileNo TEXT,realName TEXT,"
     "examineStatus TEXT,riskAuthState TEXT);"
     "INSERT INTO User (userId, mail, realName) VALUES (1001, 'old@example.com', 'old');"
     "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,accountNo TEXT,"
     "status INTEGER,statusStr TEXT);"
     "CREATE INDEX UserTradeAccountByUser ON UserTradeAccount (userId, accountType);"
     "INSERT INTO UserTradeAccount (userId, accountType, accountNo, status, statusStr) VALUES (1001, 3, 'S-old', 1, 'x');"
     "PRAGMA user_version = 3;"},
    {4, "only the accounts table, with a row",
     "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,accountNo TEXT,"
     "status INTEGER,statusStr TEXT,expireDate TEXT);"
     "INSERT INTO UserTradeAccount (userId, accountType, accountNo, status) VALUES (1001, 3, 'S-old', 1);"
     "PRAGMA user_version = 4;"},
    {5, "both tables with a trigger between them, in write-ahead-log mode",
     "PRAGMA journal_mode = WAL;"
     "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,token TEXT,mail TEXT,mobile TEXT,realName TEXT,"
     "grantLoginState INTEGER,state INTEGER);"
     "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,accountNo TEXT,"
     "status INTEGER,statusStr TEXT,expireDate TEXT,expireRemind INTEGER);"
     "CREATE TRIGGER UserGone AFTER DELETE ON User BEGIN "
     "DELETE FROM UserTradeAccount WHERE userId = old.userId; END;"
     "INSERT INTO User (userId, token, mail) VALUES (1001, 'old-token', 'old@example.com');"
     "INSERT INTO UserTradeAccount (userId, accountType, accountNo, status) VALUES (1001, 3, 'S-old', 1);"
     "PRAGMA user_version = 5;"},
    {6, "both tables with rows",
     "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT);"
     "INSERT INTO User (userId, mail) VALUES (1001, 'old@example.com');"
     "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,status INTEGER);"
     "INSERT INTO UserTradeAccount (userId, accountType, status) VALUES (1001, 3, 1);"
     "PRAGMA user_version = 6;"},
};

class DatabaseUpgradeTest : public DatabaseTest, public ::testing::WithParamInterface<OldFile> {
 protected:
  QString version() { return shell(QStringLiteral("PRAGMA user_version;")).trimmed(); }
};

TEST_P(DatabaseUpgradeTest, AnOlderFileOpensEmptyAtVersion7AndKeepsTheNextLogin) {
  const OldFile& file = GetParam();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
  shell(QString::fromLatin1(file.sql));
  ASSERT_EQ(version(), QString::number(file.version));

  ASSERT_TRUE(db().database().isOpen());
  EXPECT_EQ(version(), "7");
  EXPECT_EQ(shell(QStringLiteral(".schema\n")), expectedSchema());
  EXPECT_EQ(count(QStringLiteral("User")), "0");
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "0");

  // The next login writes the rows again into the new tables.
  ASSERT_EQ(db().saveUser(database_testing::loginReply()), 1);
  const std::optional<DBUser> user = db().getUser();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->userId, 1001);
  EXPECT_EQ(user->mail, QStringLiteral("zhangsan@example.com"));
  EXPECT_EQ(user->realName, QStringLiteral("张三"));
  const std::optional<DBUserTradeAccount> stock = db().getTradeAccount(3);
  ASSERT_TRUE(stock.has_value());
  EXPECT_EQ(stock->accountNo, QStringLiteral("S-3"));
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "2");

  // The upgrade happens once: the next run finds the rows it left.
  DBManager::reopenForTests();
  EXPECT_EQ(db().getUser(), user);
  EXPECT_EQ(version(), "7");
}

INSTANTIATE_TEST_SUITE_P(EveryOlderVersion, DatabaseUpgradeTest, ::testing::ValuesIn(kOldFiles),
                         [](const ::testing::TestParamInfo<OldFile>& info) {
                           return "Version" + std::to_string(info.param.version);
                         });

}  // namespace
