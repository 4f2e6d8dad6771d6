// The account-centre domains of the sandbox over HTTP: the seeded state
// comes back after a reset, capital-flow queries check their dates and
// kinds, and every path needs a session.
#include <gtest/gtest.h>

#include <QDate>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::HttpReply;
using sandbox_test::Json;
using testing_support::SandboxProcess;

// Starts a sandbox process for each test and signs the demo user in, so changes made in one test
// do not carry over to the next.
class SandboxAccountCentre : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without a
    // sandbox and a session token.
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session_.token.isEmpty());
  }
  // Sends whatever session_ holds at the time of the call, so after a new sign-in a test only has
  // to replace that member.
  HttpReply call(const char* path, const Json& fields = Json::object()) {
    return http_.post(sandbox_.businessUrl(), QString::fromLatin1(path), fields, session_);
  }
  // The process's output arrives while the event loop runs, so this polls for the line and returns
  // false after 5000 ms without it.
  bool waitForConsoleLine(const std::string& line) {
    return testing_support::waitUntil(
        [&] { return sandbox_.standardOutput().contains(QByteArray::fromStdString(line)); }, 5000);
  }
  // Counts back from today, so a larger number is an earlier date: day(30) to day(0) is a range in
  // the right order, and the swapped pair is a reversed one.
  static std::string day(int daysAgo) { return QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate).toStdString(); }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  Envelope session_;
};

TEST_F(SandboxAccountCentre, EveryPathNeedsASession) {
  const char* paths[] = {"FinanceAppAPI/charge/queryUserCashFlow", "FinanceAppAPI/userApplyRecord/queryRecord",
                         "FinanceAppAPI/user/queryUsersBank",       "FinanceAppAPI/organ/queryOrganList",
                         "Customer/user/oneClickUpdate",            "FinanceAppAPI/util/sendEmailOrMsg"};
  for (const char* path : paths) {
    // The default Envelope takes the place of the signed-in session, and the fields stay empty:
    // the refusal for a missing session is expected even where a request lacks its other fields.
    const HttpReply reply = http_.post(sandbox_.businessUrl(), QString::fromLatin1(path), Json::object(), Envelope{});
    EXPECT_EQ(reply.json["code"], "000003") << path;
  }
}

TEST_F(SandboxAccountCentre, CapitalFlowQueriesCheckDatesAndKinds) {
  const struct {
    Json body;
    const char* code;
  } cases[] = {
      {Json{{"startDate", day(30)}, {"endDate", day(0)}, {"type", 3}}, "0"},
      {Json{{"startDate", day(30)}, {"endDate", day(0)}, {"type", "3"}}, "0"},
      {Json{{"startDate", day(30)}, {"endDate", day(0)}, {"type", 27}}, "1"},
      {Json{{"startDate", day(30)}, {"endDate", day(0)}}, "1"},
      {Json{{"startDate", day(0)}, {"endDate", day(30)}, {"type", 3}}, "1"},
      {Json{{"startDate", "2026/01/01"}, {"endDate", day(0)}, {"type", 3}}, "1"},
  };
  // Kind 3 passes both as a number and as a string. Kind 27, no kind, a start after the end and a
  // date written with slashes each give code "1".
  for (const auto& c : cases) {
    EXPECT_EQ(call("FinanceAppAPI/charge/queryUserCashFlow", c.body).json["code"], c.code) << c.body.dump();
  }
  // A narrower range gives a part of the wider one, newest first (the
  // seeded fees fall 70, 55, 40 and 25 days back).
  const Json wide = call("FinanceAppAPI/trade/queryTradeSxf", Json{{"startDate", day(60)}, {"endDate", day(30)}}).json["data"];
  // The range from 60 to 30 days back holds the fees at 55 and 40 days; starting at 45 leaves only
  // the one at 40.
  const Json narrow = call("FinanceAppAPI/trade/queryTradeSxf", Json{{"startDate", day(45)}, {"endDate", day(30)}}).json["data"];
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(narrow.size(), 1u);
  // Compares neighbours as strings and lets equal dates pass.
  for (std::size_t i = 1; i < wide.size(); ++i)
    EXPECT_GE(wide[i - 1]["createDate"].get<std::string>(), wide[i]["createDate"].get<std::string>());
}

TEST_F(SandboxAccountCentre, ResetBringsTheSeededStateBack) {
  const Json before = call("FinanceAppAPI/user/queryUsersBank", Json{{"type", "1"}}).json["data"];
  ASSERT_EQ(before.size(), 1u);
  // The card is removed with a mailed code, so the order matters: this request has the code sent,
  // mailedCode() reads it back, and unbundUserBank takes it together with the card's id.
  ASSERT_EQ(call("FinanceAppAPI/util/sendEmailOrMsg", Json{{"email", sandbox_test::kDemoEmail}, {"type", "2"}})
                .json["code"],
            "0");
  const std::string code = sandbox_test::mailedCode(http_, sandbox_.businessUrl()).toStdString();
  // The list gives the id as a number, while this request sends it as a string.
  const Json removed = call("FinanceAppAPI/user/unbundUserBank",
                            Json{{"id", std::to_string(before[0]["id"].get<qint64>())}, {"code", code}}).json;
  ASSERT_EQ(removed["code"], "0") << removed.dump();
  EXPECT_TRUE(call("FinanceAppAPI/user/queryUsersBank", Json{{"type", "1"}}).json["data"].empty());

  // Goes through postRaw() without the session; the query after it uses the session of a fresh
  // sign-in.
  ASSERT_EQ(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object()).json["ok"], true);
  session_ = sandbox_test::signInDemo(http_, sandbox_);
  const Json after = call("FinanceAppAPI/user/queryUsersBank", Json{{"type", "1"}}).json["data"];
  // Compares the whole JSON, so the card must return with the same id and fields, not merely as
  // one entry again.
  EXPECT_EQ(after, before);
}

// A request naming a foreign address is still answered with "0", so the reply alone does not show
// where the code went. The test looks in both places: nothing is found for the named address, and
// the default lookup yields a code of six characters, which the console line ties to the demo
// address.
TEST_F(SandboxAccountCentre, ACardCodeGoesToTheAddressOnFileOnly) {
  const HttpReply sent = call("FinanceAppAPI/util/sendEmailOrMsg", Json{{"email", "someone@else.test"}, {"type", "2"}});
  ASSERT_EQ(sent.json["code"], "0") << sent.json.dump();
  EXPECT_TRUE(sandbox_test::mailedCode(http_, sandbox_.businessUrl(), QStringLiteral("someone@else.test")).isEmpty());
  const QString code = sandbox_test::mailedCode(http_, sandbox_.businessUrl());
  ASSERT_EQ(code.size(), 6);
  // Waiting for this line first makes sure the mail output has arrived; otherwise the zero count
  // below could pass on output that is still empty.
  EXPECT_TRUE(waitForConsoleLine("HCWT_SANDBOX_MAIL " + std::string(sandbox_test::kDemoEmail) + " " + code.toStdString()));
  EXPECT_EQ(sandbox_.standardOutput().count("someone@else.test"), 0);
}

}  // namespace

namespace {

// The status control moves a contract through every status; the list shows
// each with its wording and the dates that status carries; an unknown
// status or id is refused.
TEST_F(SandboxAccountCentre, TheStatusControlMovesAContractThroughItsStatuses) {
  const Json records = call("FinanceAppAPI/userApplyRecord/queryRecord").json["data"];
  ASSERT_EQ(records.size(), 2u);
  // One contract goes through all eight statuses in turn, so each step starts from the status the
  // previous one left.
  const qint64 id = records[0]["id"].get<qint64>();
  const struct {
    const char* status;
    const char* wording;
    bool letter;
  } cases[] = {
      {"applyCheck", "待审核", false}, {"applyFail", "审核拒绝", false}, {"effect", "生效中", false},
      {"changeCheck", "变更待审核", false}, {"stopCheck", "终止待审核", false}, {"stopSign", "待签署", true},
      {"stop", "已终止", false}, {"expire", "已到期", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const Json moved = http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/financing/status"),
                                     Json{{"id", id}, {"status", c.status}})
                           .json;
    // A reply without "ok" counts as a refusal here and as an acceptance in the loop of bad
    // requests below, so a missing field fails the test in both places.
    ASSERT_TRUE(moved.value("ok", false)) << moved.dump();
    const Json record = call("FinanceAppAPI/userApplyRecord/queryRecord", Json{{"id", id}}).json["data"][0];
    // statusVal repeats the code that was sent, and status carries its Chinese wording.
    EXPECT_EQ(record["statusVal"], c.status);
    EXPECT_EQ(record["status"], c.wording);
    // The detail must answer "0" for stopSign and something else for the other seven statuses;
    // comparing with the flag checks both directions.
    EXPECT_EQ(call("FinanceAppAPI/userApplyRecord/signLevelRecordDetail", Json{{"applyId", id}}).json["code"] == "0",
              c.letter);
  }
  // Three refusals: an unknown status for a real id, a real status for an id that is not listed,
  // and a status without an id.
  for (const Json& bad : {Json{{"id", id}, {"status", "paused"}}, Json{{"id", 1}, {"status", "effect"}},
                          Json{{"status", "effect"}}}) {
    EXPECT_FALSE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/financing/status"), bad)
                     .json.value("ok", true))
        << bad.dump();
  }
}

}  // namespace
