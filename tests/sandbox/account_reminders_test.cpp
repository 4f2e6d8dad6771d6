// The control that sets what the login replies report of the annual review
// and of the financing expiry, and the calls that clear them again.
#include <gtest/gtest.h>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::HttpReply;
using sandbox_test::Json;

// These are relative paths, handed to the HTTP helper together with the base URL of the running
// sandbox.
const QString kControl = QStringLiteral("__sandbox/account/reminders");
const QString kUserInfo = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");
const QString kNoRemind = QStringLiteral("FinanceAppAPI/userApplyRecord/levelRecordNotRemind");
const QString kOneClickUpdate = QStringLiteral("Customer/user/oneClickUpdate");

// Each test gets its own fixture and so its own sandbox process, which keeps reminders set in one
// test out of the next. Tests write through control() and read back through userInfo() for the
// annual review and accountLogin() for the expiry.
class SandboxReminders : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works without a server
    // or a token.
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session_.token.isEmpty());
  }

  QUrl base() const { return sandbox_.businessUrl(); }
  HttpReply control(const Json& body) { return http_.postRaw(base(), kControl, body); }
  Json userInfo() { return http_.post(base(), kUserInfo, Json::object(), session_).json["data"]; }
  // Logs in again on every call, so a test sees a changed reminder only by calling it once more.
  Json accountLogin() { return sandbox_test::loginDemoTradeAccount(http_, base(), session_).json["data"]; }
  std::vector<qint64> contracts() { return sandbox_test::demoContracts(http_, base()); }

  // Declared before http_, so it is destroyed after it and the process outlives the client.
  testing_support::SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  Envelope session_;
};

TEST_F(SandboxReminders, SeededUsersReportNeither) {
  const Json info = userInfo();
  // Comparing with a Json value checks the type too: the string "0" or a null would fail here.
  EXPECT_EQ(info["annualState"], Json(0));
  EXPECT_EQ(info["annualMark"], Json(""));
  const Json login = accountLogin();
  EXPECT_EQ(login["expireRemind"], Json(0));
  EXPECT_EQ(login["expireDate"], Json(""));
}

TEST_F(SandboxReminders, TheControlSetsWhatTheRepliesReportAndOnlyTheKeysGiven) {
  ASSERT_EQ(control({{"annualState", 2}, {"annualMark", "证件过期"}}).status, 200);
  ASSERT_EQ(control({{"expireRemind", 1}, {"expireDate", "2027-03-31"}, {"applyId", 7002}}).status, 200);
  // Sends the mark alone; annualState must stay 2 from the first call while the text is replaced.
  ASSERT_EQ(control({{"annualMark", "住址证明不清晰"}}).status, 200);
  const Json info = userInfo();
  EXPECT_EQ(info["annualState"], Json(2));
  EXPECT_EQ(info["annualMark"], Json("住址证明不清晰"));
  const Json login = accountLogin();
  EXPECT_EQ(login["expireRemind"], Json(1));
  EXPECT_EQ(login["expireDate"], Json("2027-03-31"));
  EXPECT_EQ(login["applyId"], Json(7002));
}

TEST_F(SandboxReminders, TheControlRefusesWhatItCannotSet) {
  EXPECT_EQ(control({{"annualState", "due"}}).status, 400);
  EXPECT_EQ(control({{"expireRemind", 1.5}}).status, 400);
  // annualState is valid here, so only the unknown userId can cause the 404; the read below shows
  // the demo user kept 0.
  EXPECT_EQ(control({{"userId", 99999}, {"annualState", 1}}).status, 404);
  EXPECT_EQ(userInfo()["annualState"], Json(0));
}

TEST_F(SandboxReminders, ResetClearsThem) {
  ASSERT_EQ(control({{"annualState", 1}, {"expireRemind", 1}, {"expireDate", "2027-03-31"}, {"applyId", 7002}}).status,
            200);
  ASSERT_EQ(http_.postRaw(base(), QStringLiteral("__sandbox/reset"), Json::object()).status, 200);
  // The reads below go through session_, so it is renewed after the reset.
  session_ = sandbox_test::signInDemo(http_, sandbox_);
  EXPECT_EQ(userInfo()["annualState"], Json(0));
  const Json login = accountLogin();
  EXPECT_EQ(login["expireRemind"], Json(0));
  EXPECT_EQ(login["applyId"], Json(0));
}

TEST_F(SandboxReminders, NeverNotifyClearsTheFlagOnlyForTheAccountsOwnContract) {
  const std::vector<qint64> ids = contracts();
  // Two contracts are needed so that front() and back() are different entries.
  ASSERT_GE(ids.size(), 2u);
  ASSERT_EQ(control({{"expireRemind", 1}, {"expireDate", "2027-03-31"}, {"applyId", ids.back()}}).status, 200);

  // The call answers "0" even for a contract other than applyId, so only the flag, still 1, shows
  // that nothing was cleared.
  const HttpReply other = http_.post(base(), kNoRemind, Json{{"id", ids.front()}}, session_);
  ASSERT_EQ(other.json["code"], Json("0")) << other.body.toStdString();
  EXPECT_EQ(accountLogin()["expireRemind"], Json(1));

  const HttpReply own = http_.post(base(), kNoRemind, Json{{"id", ids.back()}}, session_);
  ASSERT_EQ(own.json["code"], Json("0")) << own.body.toStdString();
  EXPECT_EQ(accountLogin()["expireRemind"], Json(0));
}

TEST_F(SandboxReminders, OneClickUpdateClosesTheReview) {
  ASSERT_EQ(control({{"annualState", 2}, {"annualMark", "证件过期"}}).status, 200);
  const HttpReply reply = http_.post(base(), kOneClickUpdate, Json::object(), session_);
  ASSERT_EQ(reply.json["code"], Json("0")) << reply.body.toStdString();
  const Json info = userInfo();
  // Both fields must go back to their seeded values, the state from 2 to 0 and the mark to an
  // empty string.
  EXPECT_EQ(info["annualState"], Json(0));
  EXPECT_EQ(info["annualMark"], Json(""));
}

}  // namespace
