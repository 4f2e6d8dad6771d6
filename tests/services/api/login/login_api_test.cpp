// LoginApi against the sandbox: the bodies as the server receives them, the
// records handed to the screens, the loading indicator and the start-up log.
#include "support/sandbox_api_fixture.h"
#include "common/tool/td_utils.h"
#include "services/api/setting_api.h"
#include "services/api/version_api.h"

namespace {

using api_testing::ApiSandboxTest;
using api_testing::Json;
using api_testing::kDemoAccount;
using api_testing::kDemoEmail;
using api_testing::kDemoPassword;
using api_testing::kDemoTradePassword;
using api_testing::shapeOf;
using api_testing::withEnvelope;

// Calls LoginApi against the sandbox and checks both ends of each exchange: the request as the
// sandbox recorded it, and the record, loading state and log the caller sees. A test starts a
// call, checks the indicator at once, waits with answered(), and then reads what the callbacks
// stored and what lastRequest() returns. Calls that need a session run signIn() first, which
// leaves its token in token_ and one success line in the log. The password tests change accounts
// on the server, so later steps in them rest on earlier ones.
const QString kLogin = QStringLiteral("FinanceAppAPI/user/userLogin");
const QString kAccountLogin = QStringLiteral("FinanceAppAPI/user/loginByTradeAccount");
const QString kAuthLogin = QStringLiteral("FinanceAppAPI/user/grantLoginAccount");
const QString kUserInfo = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");
const QString kResetLogin = QStringLiteral("FinanceAppAPI/users/resetLoginPasswd");
const QString kResetTrade = QStringLiteral("FinanceAppAPI/users/resetTradePasswd");

class LoginApiTest : public ApiSandboxTest {};

TEST_F(LoginApiTest, EmailLoginByPasswordSendsTheDigestAndLogsTheSuccessFirst) {
  std::optional<RespEmailLogin> reply;
  // The log is copied inside the callback. Read after answered(), it could not show whether the
  // line was written before or after the caller was told.
  QString logAtCallback;
  LoginApi::userEmailLogin(
      &context_, ReqEmailLogin::byPassword(kDemoEmail, kDemoPassword),
      [&](const RespEmailLogin& r) {
        reply = r;
        logAtCallback = startupLog();
      },
      [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(logAtCallback, QStringLiteral("登录成功\n"));

  EXPECT_EQ(reply->code, QStringLiteral("0"));
  EXPECT_EQ(reply->data.mail, kDemoEmail);
  EXPECT_FALSE(reply->data.token.value_or(QString()).isEmpty());
  EXPECT_TRUE(reply->data.userId.has_value());
  // The streamed text is printed only on failure; it names the JSON key this member is read from,
  // which is spelled differently.
  EXPECT_TRUE(reply->data.futuresUserId.has_value()) << "read under futuresUserID";
  ASSERT_FALSE(reply->data.list.isEmpty());
  EXPECT_EQ(reply->data.list[0].accountNo, kDemoAccount);
  EXPECT_EQ(reply->data.list[0].accountType, QStringLiteral("3"));

  const Json request = lastRequest(kLogin);
  EXPECT_EQ(request["method"], "POST");
  // A reference into request, which must therefore stay a named local. Where other tests index the
  // result of lastRequest() directly, they copy the body instead.
  const Json& body = request["json"];
  // Compares field names and kinds, not values, together with the fields common to these calls,
  // such as token, uid and versionNo. "entry_point:null" means that the key is sent with a null,
  // not left out.
  EXPECT_EQ(shapeOf(body), withEnvelope("email:text login_type:int captcha:text entry_point:null"));
  // 2 stands for a login by password and 1 for one by mailed code. The kind also decides what
  // captcha holds: the MD5 digest of the password here, the code unchanged in the next test.
  EXPECT_EQ(body["login_type"], 2);
  EXPECT_EQ(body["captcha"], TdUtils::stringMD5(kDemoPassword).toStdString());
  EXPECT_EQ(body["versionNo"], VersionApi::getCurBuildVersion().toStdString());
  // The digest travels in the body only, never in the URL.
  const std::string query = request["query"];
  // The e-mail address is looked for first to show that the query was recorded and filled;
  // otherwise the missing captcha would prove nothing.
  EXPECT_NE(query.find("email="), std::string::npos);
  EXPECT_EQ(query.find("captcha"), std::string::npos) << query;
}

TEST_F(LoginApiTest, EmailLoginByMailedCode) {
  // The code has to be one the sandbox has issued for this address, so it is fetched before the
  // login.
  const QString code = mailedCode(kDemoEmail);
  ASSERT_FALSE(code.isEmpty());
  std::optional<RespEmailLogin> reply;
  // The failure callback is left empty; a failed login shows up as a reply that was never stored.
  LoginApi::userEmailLogin(&context_, ReqEmailLogin::byCode(kDemoEmail, code),
                           [&](const RespEmailLogin& r) { reply = r; }, {});
  ASSERT_TRUE(answered());
  ASSERT_TRUE(reply.has_value());
  const Json body = lastRequest(kLogin)["json"];
  EXPECT_EQ(body["login_type"], 1);
  EXPECT_EQ(body["captcha"], code.toStdString());
  EXPECT_TRUE(body["entry_point"].is_null());
}

TEST_F(LoginApiTest, EmailLoginFailureLogsAndHandsTheResponseOver) {
  std::optional<BaseResponse> failure;
  QString logAtCallback;
  bool succeeded = false;
  LoginApi::userEmailLogin(
      &context_, ReqEmailLogin::byPassword(kDemoEmail, QStringLiteral("Wrong999")),
      [&](const RespEmailLogin&) { succeeded = true; },
      [&](const BaseResponse& r) {
        failure = r;
        logAtCallback = startupLog();
      });
  ASSERT_TRUE(answered());
  EXPECT_FALSE(succeeded);
  ASSERT_TRUE(failure.has_value());
  // The server's own code for a refused login, as opposed to the 999999 of a transport failure.
  EXPECT_EQ(failure->code, QStringLiteral("1"));
  EXPECT_FALSE(failure->msg.isEmpty());
  EXPECT_EQ(logAtCallback, QStringLiteral("登录失败\n"));
}

TEST_F(LoginApiTest, TradingAccountLoginSendsTheDigestAndLogsBothOutcomes) {
  ASSERT_NO_FATAL_FAILURE(signIn());

  std::optional<RespAccountLogin> reply;
  QString logAtCallback;
  LoginApi::userAccountLogin(
      &context_, ReqAccountLogin::withPassword(kDemoAccount, kDemoTradePassword),
      [&](const RespAccountLogin& r) {
        reply = r;
        logAtCallback = startupLog();
      },
      [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(reply.has_value());
  // The first line comes from signIn(), the second from this call, which has wording of its own
  // for trading accounts.
  EXPECT_EQ(logAtCallback, QStringLiteral("登录成功\n交易账号登录成功\n"));
  EXPECT_EQ(reply->data.accountNo, kDemoAccount);
  EXPECT_EQ(reply->data.type, 3);
  // The trading login hands back the token of the e-mail session and does not start another one.
  EXPECT_EQ(reply->data.token, token_);

  const Json body = lastRequest(kAccountLogin)["json"];
  EXPECT_EQ(shapeOf(body), withEnvelope("type:int account:text pwd:text"));
  EXPECT_EQ(body["type"], 3);
  EXPECT_EQ(body["pwd"], TdUtils::stringMD5(kDemoTradePassword).toStdString());
  EXPECT_EQ(body["token"], token_.toStdString());

  // A wrong password after a good login shows that the earlier success does not cover for it. Only
  // the end of the log is compared, since the lines of the two logins stand before it.
  std::optional<BaseResponse> failure;
  LoginApi::userAccountLogin(
      &context_, ReqAccountLogin::withPassword(kDemoAccount, QStringLiteral("000000")),
      [](const RespAccountLogin&) { ADD_FAILURE() << "a wrong password signed in"; },
      [&](const BaseResponse& r) { failure = r; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("1"));
  EXPECT_TRUE(startupLog().endsWith(QStringLiteral("交易账号登录失败\n")));
}

TEST_F(LoginApiTest, AuthorisedLoginSendsTheEnvelopeOnlyAndFollowsTheAuthorisation) {
  ASSERT_NO_FATAL_FAILURE(signIn());

  // The same call is made twice, before and after the authorisation. The first must be refused, or
  // the later success would not show that the authorisation made the difference.
  std::optional<BaseResponse> refused;
  LoginApi::userAccountAuthLogin(
      &context_, [](const RespAccountLogin&) { ADD_FAILURE() << "signed in without authorisation"; },
      [&](const BaseResponse& r) { refused = r; });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->code, QStringLiteral("1"));
  // With an empty list of own fields the body must hold the common envelope and nothing else: the
  // server finds the account through the session.
  EXPECT_EQ(shapeOf(lastRequest(kAuthLogin)["json"]), withEnvelope(""));

  bool granted = false;
  SettingApi::loginAuthorization(&context_, ReqLoginAuthorization::withPassword(kDemoTradePassword),
                                 [&](const Json&) { granted = true; }, {});
  ASSERT_TRUE(answered());
  ASSERT_TRUE(granted);

  std::optional<RespAccountLogin> reply;
  LoginApi::userAccountAuthLogin(&context_, [&](const RespAccountLogin& r) { reply = r; }, {});
  ASSERT_TRUE(answered());
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->data.accountNo, kDemoAccount);
  // Neither the authorised login nor the settings call writes to the log.
  EXPECT_EQ(startupLog(), QStringLiteral("登录成功\n"));
}

TEST_F(LoginApiTest, UserInfoTakesTheCallersLoadingFlagAndOptionalErrorCallback) {
  ASSERT_NO_FATAL_FAILURE(signIn());

  std::optional<RespEmailLogin> reply;
  LoginApi::getUserInfo(&context_, [&](const RespEmailLogin& r) { reply = r; }, false);
  EXPECT_FALSE(loadingShown());
  // With the indicator switched off, the test waits for the stored reply itself.
  ASSERT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }, 30000));
  EXPECT_EQ(reply->data.mail, kDemoEmail);
  EXPECT_EQ(reply->data.state, 1);
  const Json body = lastRequest(kUserInfo)["json"];
  EXPECT_EQ(shapeOf(body), withEnvelope(""));
  EXPECT_EQ(body["token"], token_.toStdString());
  // A reply without userId turns into -1 here and fails the comparison with the uid sent, where
  // value() would throw.
  EXPECT_EQ(body["uid"], reply->data.userId.value_or(-1));

  // The fault is planted again before the second failing call below, since it is not sticky.
  fault(kUserInfo, Json{{"code", "1"}, {"msg", "查询失败"}});
  std::optional<BaseResponse> failure;
  LoginApi::getUserInfo(
      &context_, [](const RespEmailLogin&) { ADD_FAILURE(); }, true, [&](const BaseResponse& r) { failure = r; });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->msg, QStringLiteral("查询失败"));

  // Without an error callback a failure goes unnoticed.
  fault(kUserInfo, Json{{"code", "1"}, {"msg", "查询失败"}});
  LoginApi::getUserInfo(&context_, [](const RespEmailLogin&) { ADD_FAILURE(); }, true);
  // The call must finish without reaching the success callback; leaving out the error callback
  // must not disturb the handling of the reply.
  ASSERT_TRUE(answered());
}

TEST_F(LoginApiTest, PasswordResetsSendTheCallersMapsAndTakeEffect) {
  const QString code = mailedCode(kDemoEmail);
  std::optional<BaseResponse> reset;
  LoginApi::resetLoginPwd(&context_,
                          Json{{"email", kDemoEmail.toStdString()},
                               {"code", code.toStdString()},
                               {"passwd", "Harbor99"},
                               {"retPasswd", "Harbor99"}},
                          [&](const BaseResponse& r) { reset = r; },
                          [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(reset.has_value());
  EXPECT_EQ(reset->code, QStringLiteral("0"));
  EXPECT_EQ(shapeOf(lastRequest(kResetLogin)["json"]), withEnvelope("email:text code:text passwd:text retPasswd:text"));

  // A reply with code 0 says only that the reset was accepted. Logging in with Harbor99 shows that
  // the server really stored the new password.
  std::optional<RespEmailLogin> login;
  LoginApi::userEmailLogin(&context_, ReqEmailLogin::byPassword(kDemoEmail, QStringLiteral("Harbor99")),
                           [&](const RespEmailLogin& r) { login = r; }, {});
  ASSERT_TRUE(answered());
  ASSERT_TRUE(login.has_value()) << "the new login password works";

  std::optional<BaseResponse> tradeReset;
  // This map names the address mail, where the login reset names it email. The expected shapes
  // hold each spelling, which shows that the caller's keys are sent as given.
  LoginApi::resetTradePwd(&context_,
                          Json{{"mail", kDemoEmail.toStdString()},
                               {"code", mailedCode(kDemoEmail).toStdString()},
                               {"account", kDemoAccount.toStdString()},
                               {"passwd", "654321"},
                               {"retPasswd", "654321"}},
                          [&](const BaseResponse& r) { tradeReset = r; },
                          [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(tradeReset.has_value());
  EXPECT_EQ(shapeOf(lastRequest(kResetTrade)["json"]),
            withEnvelope("mail:text code:text account:text passwd:text retPasswd:text"));

  std::optional<BaseResponse> mismatch;
  // Repeats the accepted reset with a newly mailed code and one digit changed, 654321 against
  // 654322, so the differing passwords are the cause of the refusal and not a used code.
  LoginApi::resetTradePwd(&context_,
                          Json{{"mail", kDemoEmail.toStdString()},
                               {"code", mailedCode(kDemoEmail).toStdString()},
                               {"account", kDemoAccount.toStdString()},
                               {"passwd", "654321"},
                               {"retPasswd", "654322"}},
                          [](const BaseResponse&) { ADD_FAILURE(); }, [&](const BaseResponse& r) { mismatch = r; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(mismatch.has_value());
  // The mismatch comes back as the server's code 1 with a message, so the map was sent and the
  // refusal is not a local check.
  EXPECT_EQ(mismatch->code, QStringLiteral("1"));
  EXPECT_FALSE(mismatch->msg.isEmpty());
}

}  // namespace
