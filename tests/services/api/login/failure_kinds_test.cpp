// The ways a call of these classes can fail, as the screens see them: the
// server's error with its message, a session code, a transport failure, a
// success whose payload does not read; and what reaches the console.
#include "platform/translations.h"
#include "my_app.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "support/recording_socket_control.h"
#include <QtGlobal>

#include "support/sandbox_api_fixture.h"
#include "common/tool/td_utils.h"
#include "services/api/setting_api.h"
#include "utils/eventbus/eventbus_util.h"

namespace {

using api_testing::ApiSandboxTest;
using api_testing::Json;
using api_testing::kDemoAccount;
using api_testing::kDemoEmail;
using api_testing::kDemoPassword;
using api_testing::kDemoTradePassword;

// Drives the login and settings calls into their different failures and checks what the caller
// gets to see. Faults planted in the sandbox replace the reply to a path; the call then ends in
// the failure callback with a code and message, or, for a session code, in neither callback.
// Replies come asynchronously, so a test waits with answered() or waitUntil() before it looks at
// what the callbacks stored. The last test captures Qt's message output over a series of calls and
// searches it for secrets.
const QString kLogin = QStringLiteral("FinanceAppAPI/user/userLogin");

class FailureKindsTest : public ApiSandboxTest {};

TEST_F(FailureKindsTest, AnErrorCodeReachesTheFailureCallbackWithItsMessage) {
  // A fatal assertion inside signIn() would leave only signIn(); the wrapper makes the test stop
  // there too.
  ASSERT_NO_FATAL_FAILURE(signIn());
  fault(QStringLiteral("FinanceAppAPI/users/modifyMail"), Json{{"code", "300001"}, {"msg", "系统繁忙"}});
  std::optional<BaseResponse> failure;
  ReqModifyEmail req;
  req.mail = QStringLiteral("x@harbor-crest.test");
  req.code = QStringLiteral("123456");
  SettingApi::modifyEmail(&context_, req, [](const Json&) { ADD_FAILURE(); },
                          [&](const BaseResponse& r) { failure = r; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("300001"));
  EXPECT_EQ(failure->msg, QStringLiteral("系统繁忙"));
}

TEST_F(FailureKindsTest, ASessionCodeWhileSignedInByEmailForcesTheLogoutAndCallsNothing) {
  // The session and the shell's handler of its end, as MyApp has them.
  platform::Get::put<SocketControl>(std::unique_ptr<SocketControl>(new testing_support::RecordingSocketControl()));
  // SocketControl is registered before Session and removed after it, so it is there for the
  // session's whole life. Keep this order when adding to either end.
  Session& session = platform::Get::put<Session>(std::make_unique<Session>());
  // The test plays the shell's part: without this connection nothing here would turn the session's
  // end into a change of route.
  QObject::connect(&session, &Session::ended, &context_, [this](Session::EndReason reason) {
    MyApp::leaveSession(router_, platform::Overlay::instance(), reason);
  });
  // This flag and the registered Session are what set this test apart from the next one, where a
  // session code has no effect.
  SharedPrefs::set(PrefKeys::emailLogin, true);
  int logoutEvents = 0;
  Subscription subscription = eventbus().on<EventLoginOutRefresh>([&](const EventLoginOutRefresh&) { ++logoutEvents; });

  // No session token: the sandbox answers "000003".
  SettingApi::getCancelAccount(&context_, [](const Json&) { ADD_FAILURE() << "success called"; },
                               [](const BaseResponse&) { ADD_FAILURE() << "failure called"; });
  // Checked before the event loop runs again, so the indicator must come up within the call
  // itself.
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  // The logout is announced through the event bus, so it is awaited on its own and not taken as
  // done once the reply is in.
  ASSERT_TRUE(testing_support::waitUntil([&] { return logoutEvents == 1; }));
  // Reads with true as the default, so a missing key would fail here; only a stored false passes.
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));
  EXPECT_EQ(router_->currentRoute(), TdRouter::login);
  EXPECT_EQ(lastRequest(QStringLiteral("FinanceAppAPI/user/closeUser"))["json"]["token"], "");
  platform::Get::remove<Session>();
  platform::Get::remove<SocketControl>();
}

TEST_F(FailureKindsTest, ASessionCodeAfterTheSessionEndedChangesNothingAndCallsNothing) {
  int logoutEvents = 0;
  Subscription subscription = eventbus().on<EventLoginOutRefresh>([&](const EventLoginOutRefresh&) { ++logoutEvents; });
  LoginApi::getUserInfo(&context_, [](const RespEmailLogin&) { ADD_FAILURE(); }, true,
                        [](const BaseResponse&) { ADD_FAILURE(); });
  ASSERT_TRUE(answered());
  // Absence cannot be waited for, so the loop runs a little longer to let a late logout event show
  // itself.
  testing_support::spin(50);
  EXPECT_EQ(logoutEvents, 0);
  EXPECT_EQ(router_->currentRoute(), TdRouter::main);
}

TEST_F(FailureKindsTest, ATransportFailureArrivesAsCode999999AndIsLoggedAsAFailedLogin) {
  // The HTTP status 503 does not become the code: the caller sees 999999, as it does below when
  // the connection itself is refused.
  fault(kLogin, Json{{"httpStatus", 503}});
  std::optional<BaseResponse> failure;
  LoginApi::userEmailLogin(&context_, ReqEmailLogin::byPassword(kDemoEmail, kDemoPassword),
                           [](const RespEmailLogin&) { ADD_FAILURE(); }, [&](const BaseResponse& r) { failure = r; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("999999"));
  EXPECT_FALSE(failure->msg.isEmpty());
  EXPECT_EQ(startupLog(), QStringLiteral("登录失败\n"));

  // A server that is gone altogether.
  sandbox_.stop();
  std::optional<BaseResponse> refused;
  LoginApi::resetLoginPwd(&context_, Json::object(), [](const BaseResponse&) { ADD_FAILURE(); },
                          [&](const BaseResponse& r) { refused = r; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->code, QStringLiteral("999999"));
  EXPECT_FALSE(refused->msg.isEmpty());
}

TEST_F(FailureKindsTest, ASuccessThatDoesNotReadReachesTheFailureCallbackAndTheLoginIsLoggedFirst) {
  // Each reply claims success but breaks the login record in one way: data of the wrong kind, a
  // missing list, userId as text, and a numeric code where the record wants text.
  const Json unreadable[] = {
      Json{{"code", "0"}, {"msg", "ok"}, {"data", "not an object"}},
      Json{{"code", "0"}, {"msg", "ok"}, {"data", {{"userId", 1}}}},        // no account list
      Json{{"code", "0"}, {"msg", "ok"}, {"data", {{"list", Json::array()}, {"userId", "1"}}}},
      // A numeric success code reads as a success but not as the login record.
      Json{{"code", 0}, {"msg", "ok"}, {"data", {{"list", Json::array()}}}},
  };
  for (const Json& reply : unreadable) {
    SCOPED_TRACE(reply.dump());
    fault(kLogin, reply);
    std::optional<BaseResponse> failure;
    LoginApi::userEmailLogin(&context_, ReqEmailLogin::byPassword(kDemoEmail, kDemoPassword),
                             [](const RespEmailLogin&) { ADD_FAILURE(); },
                             [&](const BaseResponse& r) { failure = r; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return failure.has_value(); }, 30000));
    EXPECT_EQ(failure->code, QStringLiteral("999999"));
    EXPECT_EQ(failure->msg, translate(QStringLiteral("服务器返回的数据无法读取")));
  }
  // The log gathers over the four rounds. Each round adds a success line although its failure
  // callback ran, because the line is written on the success code, before the record is read.
  EXPECT_EQ(startupLog(), QStringLiteral("登录成功\n登录成功\n登录成功\n登录成功\n"));
}

// A Qt message handler is a plain function and cannot capture, so the lines live in a static that
// outlasts the test; hence the clear() at the start of it.
QStringList& consoleLines() {
  static QStringList lines;
  return lines;
}

void keepConsoleLine(QtMsgType, const QMessageLogContext&, const QString& text) { consoleLines() << text; }

TEST_F(FailureKindsTest, PasswordsTheirDigestsCodesAndTheTokenNeverReachTheConsole) {
  consoleLines().clear();
  // Installed before signIn() so that the login's own output is captured too.
  const QtMessageHandler previous = qInstallMessageHandler(keepConsoleLine);
  signIn();
  const QString code = mailedCode(kDemoEmail);
  // Empty callbacks, because only the printed text matters here, not how the calls end. Each call
  // is still awaited, so that output about its reply is in before the old handler returns.
  LoginApi::userAccountLogin(&context_, ReqAccountLogin::withPassword(kDemoAccount, kDemoTradePassword), {}, {});
  ASSERT_TRUE(answered());
  SettingApi::loginAuthorization(&context_, ReqLoginAuthorization::withPassword(kDemoTradePassword), {}, {});
  ASSERT_TRUE(answered());
  // The new passwords differ from call to call, Harbor77 here and Harbor66 in the reset, so a hit
  // in the console tells which call printed it.
  SettingApi::modifyLoginPwd(&context_,
                             Json{{"oldPwd", kDemoPassword.toStdString()},
                                  {"newPwd", "Harbor77"},
                                  {"repeatNewPwd", "Harbor77"}},
                             {}, {});
  ASSERT_TRUE(answered());
  LoginApi::resetLoginPwd(&context_,
                          Json{{"email", kDemoEmail.toStdString()},
                               {"code", code.toStdString()},
                               {"passwd", "Harbor66"},
                               {"retPasswd", "Harbor66"}},
                          {}, {});
  ASSERT_TRUE(answered());
  ReqAlgoSwitch algo;
  algo.status = ReqAlgoSwitch::kOn;
  SettingApi::algoSwitchPerm(&context_, algo, {}, {});
  ASSERT_TRUE(answered());
  SettingApi::logoutAccount(&context_, {});
  ASSERT_TRUE(answered());
  qInstallMessageHandler(previous);

  // Every string contains the empty string, so an empty token would fail the search below and look
  // like a leak.
  ASSERT_FALSE(token_.isEmpty());
  const QString console = consoleLines().join(QLatin1Char('\n'));
  // Guards the searches below: with nothing captured they would all pass.
  EXPECT_TRUE(console.contains(QStringLiteral("FinanceAppAPI/user/userLogin"))) << "the calls were printed";
  // The mailed code is searched for with its quotes, as it would stand in printed JSON. Bare, so
  // short a text could turn up by chance inside something else.
  for (const QString& secret :
       {kDemoPassword, TdUtils::stringMD5(kDemoPassword), TdUtils::stringMD5(kDemoTradePassword), token_,
        QStringLiteral("Harbor77"), QStringLiteral("Harbor66"), QLatin1Char('"') + code + QLatin1Char('"')}) {
    EXPECT_FALSE(console.contains(secret)) << secret.toStdString();
  }
}

}  // namespace
