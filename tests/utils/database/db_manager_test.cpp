/*
 * Saves login replies, trading accounts and settings changes, then checks what they leave in the
 * SQLite file and in the preferences. Replies built by loginReply go through saveUser; results are
 * read back through the manager's look-ups or through the sqlite3 shell, which opens the file on
 * its own and so sees what was really stored. The current user is whoever the userId preference
 * names, so rows and preferences have to be written together for the look-ups to work. The last
 * two tests need no database: they cover the records' JSON form and the parsing of decimal texts.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "common/tool/app_tool.h"
#include "platform/get.h"
#include "utils/database/user_state_reader.h"
#include "database_test_support.h"

namespace {

using database_testing::DatabaseTest;
using database_testing::loginReply;

TEST_F(DatabaseTest, ALoginKeepsThePreferencesTheUserAndEachListedAccount) {
  const std::optional<qint64> result = db().saveUser(loginReply());
  ASSERT_EQ(result, 1);  // the new row's id

  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(QStringLiteral("secret-token-1")));
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::userId), 1001);
  EXPECT_EQ(SharedPrefs::get(PrefKeys::mobile), QVariant(QStringLiteral("13800000000")));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::email), QVariant(QStringLiteral("zhangsan@example.com")));

  // The reply carries status as the text "2", and typeof shows that it is stored as an integer.
  // The final 1 on each row means that expireDate is NULL, since a login reply does not supply it.
  EXPECT_EQ(shell(QStringLiteral("SELECT userId,accountType,accountNo,status,statusStr,"
                                 "typeof(status),expireDate IS NULL FROM UserTradeAccount ORDER BY id;")),
            QStringLiteral("1001|1|A-1|2|已开通|integer|1\n1001|3|S-3|2|已开通|integer|1\n"));

  DBUser expected;
  expected.realName = QStringLiteral("张三");
  expected.userId = 1001;
  expected.mailNo = QStringLiteral("z***n@example.com");
  expected.mobile = QStringLiteral("13800000000");
  expected.mobileNo = QStringLiteral("138****0000");
  expected.mobileType = QStringLiteral("86");
  expected.riskAuthState = QStringLiteral("1");
  expected.examineStatus = QStringLiteral("2");
  expected.mail = QStringLiteral("zhangsan@example.com");
  expected.male = QStringLiteral("1");
  expected.grantLoginState = 0;
  expected.organUserType = 1;
  expected.rqstate = 0;
  expected.annualState = 0;
  // The reply holds "" here. Qt compares a null and an empty QString as equal, so this matches the
  // stored text, while a field left unset would stand for NULL.
  expected.annualMark = QString();
  expected.state = 1;
  expected.algorithmState = 1;
  EXPECT_EQ(db().getUser(), expected);
  EXPECT_EQ(db().getUserById(1001), expected);
  // An id without a row gives an empty record, not nullopt; nullopt is kept for look-ups that
  // fail.
  EXPECT_EQ(db().getUserById(1002), DBUser{});
  // The token is a preference only; the database file never holds it.
  EXPECT_FALSE(prefs_testing::fileBytes(path()).contains("secret-token-1"));
}

// The result of saveUser depends on the path taken: a first login answers the id of the inserted
// row, a repeated one the number of rows updated. Both are 1 here; the next test tells them apart,
// where a second user gets id 2.
TEST_F(DatabaseTest, TheSameLoginAgainAddsNoRowsAndRefreshesThem) {
  ASSERT_EQ(db().saveUser(loginReply()), 1);
  const std::optional<qint64> again = db().saveUser(loginReply([](Json::ordered_json& data) {
    data["list"][0]["status"] = "0";
    data["list"][0]["statusStr"] = "未开通";
    data["list"][1]["status"] = "1";
    data["list"][1]["statusStr"] = "已登录";
    data["list"][1]["accountNo"] = "S-changed";  // not refreshed by a login
    data["realName"] = "李四";
    data["state"] = 2;
  }));
  EXPECT_EQ(again, 1);  // one user row updated
  EXPECT_EQ(count(QStringLiteral("User")), "1");
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "2");
  // S-3 surviving beside the new status shows that the account row was updated in place. Deleting
  // and inserting it again would have stored S-changed.
  EXPECT_EQ(shell(QStringLiteral("SELECT accountType,accountNo,status,statusStr FROM UserTradeAccount ORDER BY id;")),
            QStringLiteral("1|A-1|0|未开通\n3|S-3|1|已登录\n"));
  EXPECT_EQ(db().getUser()->realName, QStringLiteral("李四"));
  EXPECT_EQ(db().getUser()->state, 2);
}

TEST_F(DatabaseTest, AnotherUserGetsRowsOfItsOwnAndBecomesTheCurrentOne) {
  ASSERT_EQ(db().saveUser(loginReply()), 1);
  ASSERT_EQ(db().saveUser(loginReply([](Json::ordered_json& data) {
              data["userId"] = 2002;
              data["list"] = {{{"accountNo", "S-9"}, {"accountType", "3"}, {"statusStr", "x"}, {"status", "0"}}};
            })),
            2);
  EXPECT_EQ(count(QStringLiteral("User")), "2");
  // Two accounts of user 1001 and one of user 2002: a login leaves the rows of other users alone.
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "3");
  EXPECT_EQ(db().getUser()->userId, 2002);
  EXPECT_EQ(db().getTradeAccount(3)->accountNo, QStringLiteral("S-9"));
  // User 1001 still has an account of type 1 in the table, but the look-up is limited to the
  // current user, 2002, who has none.
  EXPECT_EQ(db().getTradeAccount(1), DBUserTradeAccount{});
  EXPECT_EQ(db().getUserById(1001)->userId, 1001);
}

// A reply without one of the four required values writes nothing at all.
TEST_F(DatabaseTest, ABadLoginReplyLeavesNoPreferencesAndNoRows) {
  for (const char* key : {"token", "userId", "mobile", "mail"}) {
    SCOPED_TRACE(key);
    // One key is removed per round, and the reply still parses without it, so the refusal has to
    // come from saveUser itself.
    const RespEmailLogin reply = loginReply([key](Json::ordered_json& data) { data.erase(key); });
    EXPECT_FALSE(db().saveUser(reply).has_value());
    for (const QString& pref : {QString(PrefKeys::token), QString(PrefKeys::userId), QString(PrefKeys::mobile),
                                QString(PrefKeys::email)}) {
      // All four preferences are checked whichever key is missing. Storing the values one by one
      // and stopping at the gap would leave the earlier ones behind.
      EXPECT_FALSE(SharedPrefs::get(pref).has_value()) << pref.toStdString();
    }
  }
  // count() runs in the shell and needs the tables to exist. Asking for the database opens it and
  // creates them, even if the refused saves never got that far.
  ASSERT_TRUE(db().database().isOpen());
  EXPECT_EQ(count(QStringLiteral("User")), "0");
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "0");
}

// A word and a fraction are turned away just like an absent value. The one good account stands
// last, so a bad entry must be passed over without ending the loop.
TEST_F(DatabaseTest, AnAccountWithoutANumericTypeOrStatusIsSkippedAndTheLoginStillCompletes) {
  const RespEmailLogin reply = loginReply([](Json::ordered_json& data) {
    data["list"] = {
        {{"accountNo", "no-type"}, {"statusStr", "x"}, {"status", "1"}},
        {{"accountNo", "word-type"}, {"accountType", "three"}, {"statusStr", "x"}, {"status", "1"}},
        {{"accountNo", "no-status"}, {"accountType", "5"}, {"statusStr", "x"}},
        {{"accountNo", "bad-status"}, {"accountType", "6"}, {"statusStr", "x"}, {"status", "1.5"}},
        {{"accountNo", "S-3"}, {"accountType", "3"}, {"statusStr", "已登录"}, {"status", "1"}},
    };
  });
  EXPECT_EQ(db().saveUser(reply), 1);
  EXPECT_EQ(shell(QStringLiteral("SELECT accountNo FROM UserTradeAccount;")), QStringLiteral("S-3\n"));
  EXPECT_TRUE(db().isStockLogin());
}

TEST_F(DatabaseTest, StockLoginAndEnableFollowTheStockAccountStatus) {
  struct Case {
    const char* status;
    bool login;
    bool enable;
  };
  // Login holds for status 1 alone, while enable holds for every status tried here except 0,
  // including 9.
  const Case cases[] = {{"0", false, false}, {"1", true, true}, {"2", false, true}, {"9", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The first round inserts the user and the later ones update it, so only a positive result is
    // asked for; value_or(0) turns a failed save into 0.
    ASSERT_GT(db().saveUser(loginReply([&c](Json::ordered_json& data) { data["list"][1]["status"] = c.status; }))
                  .value_or(0),
              0);
    EXPECT_EQ(db().isStockLogin(), c.login);
    EXPECT_EQ(db().isStockEnable(), c.enable);
  }
  // Only the stock account (type 3) counts.
  ASSERT_GT(db().saveUser(loginReply([](Json::ordered_json& data) {
              // The listed order matters: account type 1 comes first and is logged in, so a
              // look-up that ignored the type would answer true.
              data["list"][0]["status"] = "1";
              data["list"][1]["status"] = "0";
            })).value_or(0),
            0);
  EXPECT_FALSE(db().isStockLogin());
  EXPECT_FALSE(db().isStockEnable());

  // An absent status counts as opened, not as logged in.
  ASSERT_EQ(shell(QStringLiteral("UPDATE UserTradeAccount SET status = NULL WHERE accountType = 3;")), QString());
  // The NULL has to be written from the shell, because saveUser skips an account without a status.
  // Seeing it here also shows that the status is read from the file on each call and not
  // remembered from the login.
  EXPECT_FALSE(db().isStockLogin());
  EXPECT_TRUE(db().isStockEnable());
}

TEST_F(DatabaseTest, BeforeTheFirstLoginEveryLookUpFindsNothing) {
  EXPECT_EQ(db().getUser(), DBUser{});
  EXPECT_EQ(db().getTradeAccount(3), DBUserTradeAccount{});
  EXPECT_FALSE(db().isStockLogin());
  EXPECT_FALSE(db().isStockEnable());
  EXPECT_FALSE(DBManager::isEmailLogin());
  SharedPrefs::set(PrefKeys::emailLogin, true);
  EXPECT_TRUE(DBManager::isEmailLogin());

  // Rows of a user who is not the current one stay out of sight.
  ASSERT_EQ(db().saveUser(loginReply()), 1);
  // Changing the preference alone hides the row of user 1001, which is still in the table.
  SharedPrefs::set(PrefKeys::userId, 7);
  EXPECT_EQ(db().getUser(), DBUser{});
  EXPECT_FALSE(db().isStockEnable());
}

TEST_F(DatabaseTest, ATradingAccountLoginSavesEveryColumnOfTheStockAccount) {
  ASSERT_EQ(db().saveUser(loginReply()), 1);
  // Starting from the stored record keeps its userId, type and number, so only the fields set
  // below differ.
  DBUserTradeAccount account = db().getTradeAccount(3).value();
  account.status = 1;
  account.statusStr = QStringLiteral("已登录");
  account.accountCate = 2;
  account.followNo = 17;
  account.applyId = 88;
  account.expireDate = QStringLiteral("2027-01-31");
  account.expireRemind = 1;
  // The stock account was inserted second, so this 1 is the number of rows updated and not its id.
  EXPECT_EQ(db().saveTradeAccount(account), 1);
  EXPECT_EQ(db().getTradeAccount(3), account);
  EXPECT_TRUE(db().isStockLogin());
  EXPECT_EQ(db().getTradeAccount(1)->status, 2);  // the other account is untouched

  // The next login reply refreshes only the status and its text.
  ASSERT_EQ(db().saveUser(loginReply()), 1);
  // Status falls back from 1 to 2 with the reply, while accountCate, followNo, applyId and both
  // expire fields keep what the trading login saved.
  DBUserTradeAccount refreshed = account;
  refreshed.status = 2;
  refreshed.statusStr = QStringLiteral("已开通");
  EXPECT_EQ(db().getTradeAccount(3), refreshed);
}

TEST_F(DatabaseTest, UpdateTradeAccountStoresTheStatusTextAsANumber) {
  ASSERT_EQ(db().saveUser(loginReply()), 1);
  UserAccountInfo info;
  info.accountType = QStringLiteral("3");
  info.status = QStringLiteral("1");
  info.statusStr = QStringLiteral("已登录");
  EXPECT_EQ(db().updateTradeAccount(info), 1);
  EXPECT_EQ(shell(QStringLiteral("SELECT typeof(status),status FROM UserTradeAccount WHERE accountType=3;")),
            QStringLiteral("integer|1\n"));
  EXPECT_TRUE(db().isStockLogin());
  // The user has no account of type 4: no row matches, and the answer is 0, which is different
  // from the nullopt of a failure.
  info.accountType = QStringLiteral("4");
  EXPECT_EQ(db().updateTradeAccount(info), 0);
}

TEST_F(DatabaseTest, SettingsChangesUpdateTheUserRowAndThePreferences) {
  ASSERT_EQ(db().saveUser(loginReply()), 1);
  DBUser user = db().getUser().value();
  user.mobile = QStringLiteral("13900000000");
  user.mail = QStringLiteral("new@example.com");
  user.grantLoginState = 1;
  EXPECT_EQ(db().saveUserByDBUser(user), 1);
  EXPECT_EQ(db().getUser(), user);
  EXPECT_EQ(SharedPrefs::get(PrefKeys::mobile), QVariant(QStringLiteral("13900000000")));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::email), QVariant(QStringLiteral("new@example.com")));

  // Without an e-mail address nothing is written, not even the phone number.
  DBUser partial = user;
  partial.mobile = QStringLiteral("13700000000");
  // The missing address has to be noticed before the first write, or the preference would already
  // hold the 137 number while the row kept the 139 one.
  partial.mail.reset();
  EXPECT_FALSE(db().saveUserByDBUser(partial).has_value());
  EXPECT_EQ(SharedPrefs::get(PrefKeys::mobile), QVariant(QStringLiteral("13900000000")));
  EXPECT_EQ(db().getUser(), user);

  // updateUser takes every column from a reply's data.
  MobileLoginInfo info = loginReply().data;
  info.realName = QStringLiteral("王五");
  EXPECT_EQ(db().updateUser(info), 1);
  // The reply's data brings back the first phone number and address, so equality shows that the
  // settings saved above were overwritten too, not just realName.
  EXPECT_EQ(db().getUser(), DBUser::fromMobileLoginInfo(info));
}

// Quotes and SQL-looking text are values like any other.
TEST_F(DatabaseTest, TextThatLooksLikeSqlIsStoredLiterally) {
  const QString name = QStringLiteral("O'Brien\"; DROP TABLE User; --");
  const QString mail = QStringLiteral("x' OR '1'='1@example.com");
  const QString accountNo = QStringLiteral("1); DELETE FROM UserTradeAccount; --");
  ASSERT_EQ(db().saveUser(loginReply([&](Json::ordered_json& data) {
              data["realName"] = name.toStdString();
              data["mail"] = mail.toStdString();
              data["list"][1]["accountNo"] = accountNo.toStdString();
              // A lone question mark is also the placeholder of a prepared statement, so it must
              // arrive as a bound value and not count as one more parameter.
              data["list"][1]["statusStr"] = "?";
            })),
            1);
  EXPECT_EQ(db().getUser()->realName, name);
  EXPECT_EQ(db().getUser()->mail, mail);
  EXPECT_EQ(db().getTradeAccount(3)->accountNo, accountNo);
  EXPECT_EQ(db().getTradeAccount(3)->statusStr, QStringLiteral("?"));
  EXPECT_EQ(shell(QStringLiteral("SELECT realName FROM User;")), name + QStringLiteral("\n"));
  // An unchanged schema shows that the DROP TABLE inside the name was never run.
  EXPECT_EQ(shell(QStringLiteral(".schema\n")), expectedSchema());
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "2");

  UserAccountInfo info;
  // Pasted into a WHERE clause this would match every account. Taken as one value it matches none,
  // so the answer is 0 and account 1 keeps status 2.
  info.accountType = QStringLiteral("3 OR 1=1");
  info.status = QStringLiteral("0");
  info.statusStr = QStringLiteral("'");
  EXPECT_EQ(db().updateTradeAccount(info), 0);
  EXPECT_EQ(db().getTradeAccount(1)->status, 2);
}

TEST_F(DatabaseTest, AStoredValueOfTheWrongKindFailsTheLookUp) {
  ASSERT_EQ(db().saveUser(loginReply()), 1);
  ASSERT_EQ(shell(QStringLiteral("UPDATE User SET state = 'frozen';")), QString());
  // SQLite accepts a word even in an integer column, so the mismatch only shows on reading. The
  // whole look-up then gives nullopt instead of a record with state left out.
  EXPECT_FALSE(db().getUser().has_value());
}

TEST_F(DatabaseTest, TheFrozenAccountGuardReadsTheUserStateByDefault) {
  // Clears any substitute registered earlier, so that the default reader, which goes to the
  // database, is the one under test.
  platform::Get::remove<UserStateReader>();
  // The callback writes to a local by reference, so the answer has to arrive before
  // isAccountFreeze returns; without one the result is nullopt and matches neither true nor false.
  const auto frozen = [] {
    std::optional<bool> answer;
    AppTool::isAccountFreeze(nullptr, [&](bool f) { answer = f; });
    return answer;
  };
  EXPECT_EQ(frozen(), false);  // nobody signed in
  ASSERT_EQ(db().saveUser(loginReply([](Json::ordered_json& data) { data["state"] = 2; })), 1);
  EXPECT_EQ(frozen(), true);
  ASSERT_EQ(db().saveUser(loginReply([](Json::ordered_json& data) { data["state"] = 1; })), 1);
  EXPECT_EQ(frozen(), false);

  // A substitute put by a test still wins.
  struct Frozen : UserStateReader {
    // Replies 2 while the stored state is 1, so a true answer below can only come from this
    // substitute.
    void read(std::function<void(std::optional<int>)> reply) override { reply(2); }
  };
  platform::Get::put<UserStateReader>(std::unique_ptr<UserStateReader>(new Frozen()));
  ASSERT_EQ(db().saveUser(loginReply([](Json::ordered_json& data) { data["state"] = 1; })), 1);
  EXPECT_EQ(frozen(), true);
  // Leaves the registry without the substitute, so later reads in this process use the default
  // again.
  platform::Get::remove<UserStateReader>();
}

TEST(DatabaseRecords, RecordsWriteTheirColumnsInReaderOrderAndReadThemBack) {
  DBUser user;
  user.userId = 5;
  user.state = 2;
  // Unset fields are written as null and not left out, and ordered_json keeps insertion order, so
  // the dumped text pins both the set of columns and their sequence.
  EXPECT_EQ(Json::dump(user.toJson()),
            R"({"realName":null,"userId":5,"mailNo":null,"mobile":null,"mobileNo":null,"mobileType":null,)"
            R"("riskAuthState":null,"examineStatus":null,"mail":null,"male":null,"grantLoginState":null,)"
            R"("organUserType":null,"rqstate":null,"annualState":null,"annualMark":null,"state":2,)"
            R"("algorithmState":null})");
  EXPECT_EQ(DBUser::fromJson(user.toJson()).value(), user);
  // Missing keys read as unset fields, so an object without keys is an empty record and not an
  // error.
  EXPECT_TRUE(DBUser::fromJson(Json::ordered_json::object()).value().isEmpty());
  EXPECT_FALSE(user.isEmpty());

  DBUserTradeAccount account;
  account.accountType = 3;
  account.expireDate = QStringLiteral("2027-01-31");
  EXPECT_EQ(Json::dump(account.toJson()),
            R"({"accountNo":null,"accountType":3,"statusStr":null,"status":null,"userId":null,)"
            R"("accountCate":null,"followNo":null,"applyId":null,"expireRemind":null,"expireDate":"2027-01-31"})");
  EXPECT_EQ(DBUserTradeAccount::fromJson(account.toJson()).value(), account);
}

// The whole text must be a base-10 integer that fits qint64. A sign and leading zeros are
// accepted, so "+2" gives 2 and "007" gives 7, but a trailing space is not. The twenty nines
// exceed the maximum of about 9.2e18 and give nullopt instead of a clamped number.
TEST(DatabaseRecords, DecimalTextsOfTheLoginReply) {
  const std::pair<const char*, std::optional<qint64>> cases[] = {
      {"3", 3}, {"0", 0}, {"-1", -1}, {"+2", 2}, {"007", 7}, {"", std::nullopt}, {"-", std::nullopt},
      {"1.0", std::nullopt}, {"3 ", std::nullopt}, {"x", std::nullopt}, {"99999999999999999999", std::nullopt}};
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(DBUserTradeAccount::decimal(QString::fromLatin1(text)), value) << text;
  }
  EXPECT_EQ(DBUserTradeAccount::decimal(std::nullopt), std::nullopt);
}

}  // namespace
