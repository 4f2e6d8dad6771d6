/*
 * Checks how the manager opens its file: creating it at version 7, keeping the rows of a file
 * already at that version, sharing one connection, and recovering after a failed open. Opening
 * waits for the first use, so a test can prepare the path beforehand. DBManager::reopenForTests
 * plays the part of a restart, after which the next access opens the file again.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "database_test_support.h"

namespace {

using database_testing::DatabaseTest;

TEST_F(DatabaseTest, FirstOpenCreatesTheFolderTheFileAndBothTablesAtVersion7) {
  // SetUp has already run, yet no folder exists: only the database() call below creates it.
  ASSERT_FALSE(QFileInfo::exists(QFileInfo(path()).absolutePath()));
  EXPECT_EQ(path(), roots_.appSupport() + QStringLiteral("/database/harbor_crest.db"));

  ASSERT_TRUE(db().database().isOpen());
  ASSERT_TRUE(QFileInfo::exists(path()));
  EXPECT_EQ(shell(QStringLiteral(".schema\n")), expectedSchema());
  EXPECT_EQ(shell(QStringLiteral("PRAGMA user_version;")).trimmed(), "7");
  EXPECT_EQ(count(QStringLiteral("User")), "0");
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "0");
}

TEST_F(DatabaseTest, AFileOfTheCurrentVersionKeepsItsRowsAcrossRuns) {
  ASSERT_GT(db().saveUser(database_testing::loginReply()).value_or(0), 0);
  DBManager::reopenForTests();  // the next run

  const std::optional<DBUser> user = db().getUser();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->userId, 1001);
  EXPECT_EQ(user->realName, QStringLiteral("张三"));
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "2");
  EXPECT_EQ(shell(QStringLiteral("PRAGMA user_version;")).trimmed(), "7");
}

TEST_F(DatabaseTest, EveryManagerWorksOnTheOneOpenDatabase) {
  DBManager own;
  // Qt identifies a connection by its name, so equal names mean one shared connection.
  EXPECT_EQ(own.database().connectionName(), db().database().connectionName());
  EXPECT_EQ(own.initDB().connectionName(), db().database().connectionName());

  ASSERT_GT(db().saveUser(database_testing::loginReply()).value_or(0), 0);
  EXPECT_EQ(own.getUser(), db().getUser());
  EXPECT_EQ(own.getTradeAccount(3), db().getTradeAccount(3));
  EXPECT_FALSE(own.getUser()->isEmpty());
}

TEST_F(DatabaseTest, AFileThatCannotBeOpenedFailsTheOperationsAndIsTriedAgainLater) {
  // A folder where the file should be.
  ASSERT_TRUE(QDir().mkpath(path()));
  EXPECT_FALSE(db().database().isOpen());
  SharedPrefs::set(PrefKeys::userId, 1001);
  // A failed open gives nullopt; once the folder is gone, the same look-up gives an empty record.
  EXPECT_FALSE(db().getUser().has_value());
  EXPECT_FALSE(db().isStockLogin());

  DBManager::reopenForTests();
  ASSERT_TRUE(QDir(path()).removeRecursively());
  EXPECT_TRUE(db().database().isOpen());
  EXPECT_EQ(db().getUser(), DBUser{});
}

}  // namespace
