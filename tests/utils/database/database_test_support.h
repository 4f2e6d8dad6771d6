// A fresh database and preference store per test, and the sqlite3 shell to
// look at the file from outside.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <functional>

#include "services/bean/resp_email_login.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/prefs_test_support.h"

namespace database_testing {

// Runs the sqlite3 shell on `path` with `sql` on its input; answers its output.
inline QString sqliteShell(const QString& path, const QString& sql) {
  QProcess shell;
  shell.start(QStringLiteral("/usr/bin/sqlite3"), {path});
  if (!shell.waitForStarted(10000)) {
    ADD_FAILURE() << "sqlite3 did not start";
    return {};
  }
  shell.write(sql.toUtf8());
  shell.closeWriteChannel();
  if (!shell.waitForFinished(20000)) {
    ADD_FAILURE() << "sqlite3 did not finish";
    return {};
  }
  const QByteArray errors = shell.readAllStandardError();
  if (!errors.isEmpty()) ADD_FAILURE() << "sqlite3: " << errors.toStdString();
  return QString::fromUtf8(shell.readAllStandardOutput());
}

// A login reply's data as the server sends it: two trading accounts (types 1
// and 3) of user 1001. `edit` changes it before it is read.
inline Json::ordered_json loginData() {
  return Json::ordered_json{
      {"list",
       {{{"accountNo", "A-1"}, {"accountType", "1"}, {"statusStr", "已开通"}, {"status", "2"}},
        {{"accountNo", "S-3"}, {"accountType", "3"}, {"statusStr", "已开通"}, {"status", "2"}}}},
      {"token", "secret-token-1"},
      {"realName", "张三"},
      {"userId", 1001},
      {"mailNo", "z***n@example.com"},
      {"mobile", "13800000000"},
      {"mobileNo", "138****0000"},
      {"mobileType", "86"},
      {"riskAuthState", "1"},
      {"examineStatus", "2"},
      {"mail", "zhangsan@example.com"},
      {"male", "1"},
      {"grantLoginState", 0},
      {"organUserType", 1},
      {"rqstate", 0},
      {"annualState", 0},
      {"annualMark", ""},
      {"state", 1},
      {"algorithmState", 1},
  };
}

inline RespEmailLogin loginReply(const std::function<void(Json::ordered_json& data)>& edit = {}) {
  Json::ordered_json data = loginData();
  if (edit) edit(data);
  Json::Result<RespEmailLogin> reply =
      RespEmailLogin::fromJson(Json::ordered_json{{"code", "000000"}, {"msg", "ok"}, {"data", data}});
  if (!reply) {
    ADD_FAILURE() << "test reply does not read: " << reply.error().toString().toStdString();
    return {};
  }
  return reply.value();
}

class DatabaseTest : public prefs_testing::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    DBManager::reopenForTests();
  }
  void TearDown() override {
    DBManager::reopenForTests();
    PrefsTest::TearDown();
  }

  static DBManager& db() { return DBManager::getInstance(); }
  static QString path() { return DBManager::databasePath(); }
  static QString shell(const QString& sql) { return sqliteShell(path(), sql); }
  static QString count(const QString& table) {
    return shell(QStringLiteral("SELECT count(*) FROM %1;").arg(table)).trimmed();
  }
  // The file's schema as the shell prints it.
  static QString expectedSchema() {
    return QString::fromLatin1(DBManager::kUserTableSql) + QStringLiteral(";\n") +
           QString::fromLatin1(DBManager::kTradeAccountTableSql) + QStringLiteral(";\n");
  }
};

}  // namespace database_testing
