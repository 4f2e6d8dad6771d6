// SettingApi against the sandbox: every call shows the loading indicator,
// sends the record or the caller's map, and hands over what its table says.
#include <QtGlobal>

#include "support/sandbox_api_fixture.h"
#include "common/tool/td_utils.h"
#include "services/api/setting_api.h"

namespace {

using api_testing::SignedInSandboxTest;
using api_testing::Json;
using api_testing::kDemoAccount;
using api_testing::kDemoEmail;
using api_testing::kDemoPassword;
using api_testing::kDemoTradePassword;
using api_testing::shapeOf;
using api_testing::withEnvelope;

// The list is a function-local static because Qt's message handler is a plain function pointer
// that can capture nothing, so handler and test have to meet in shared state. It outlives a single
// test, so a test that reads it clears it first.
QStringList& consoleLines() {
  static QStringList lines;
  return lines;
}

// Severity and context are dropped, so a line of any level is kept by its text alone. While this
// handler is installed nothing reaches the console through it.
void keepConsoleLine(QtMsgType, const QMessageLogContext&, const QString& text) { consoleLines() << text; }

class SettingApiTest : public SignedInSandboxTest {
 protected:
  // Runs `call` and waits for its answer; the whole reply map on success.
  template <class Call>
  std::optional<Json> replyMapOf(Call call, std::optional<BaseResponse>* failure = nullptr) {
    // Both callbacks write to locals or to the caller's object by reference, so the wait below has
    // to finish before this function returns. An empty result means that the success callback did
    // not run.
    std::optional<Json> reply;
    call([&](const Json& r) { reply = r; },
         [&](const BaseResponse& r) {
           // A caller that expects success passes no `failure`. A server error then shows only as
           // an empty result, which the caller's own assertion catches.
           if (failure) *failure = r;
         });
    // The indicator is checked straight after the call, before the wait lets the answer in. These
    // are EXPECT checks because gtest's ASSERT macros return without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(answered());
    return reply;
  }
};

TEST_F(SettingApiTest, ContactChangesSendTheirRecordsAndHandOverTheWholeReply) {
  const QString newEmail = QStringLiteral("moved@harbor-crest.test");
  ReqModifyEmail email;
  email.mail = newEmail;
  // The code has to be obtained for the same address that goes into the record, so the address is
  // kept in one variable and used for both.
  email.code = mailedCode(newEmail);
  const auto emailReply = replyMapOf([&](auto ok, auto fail) { SettingApi::modifyEmail(&context_, email, ok, fail); });
  ASSERT_TRUE(emailReply.has_value());
  // The shape string pins each field's name, its type and the order. "code:text" therefore fails
  // for a numeric 0, while the next check pins the value itself.
  EXPECT_EQ(shapeOf(*emailReply), "code:text msg:text data:null");
  EXPECT_EQ((*emailReply)["code"], "0");
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/users/modifyMail"))["json"]),
            withEnvelope("mail:text code:text"));

  ReqModifyMobile mobile;
  mobile.mobile = QStringLiteral("91234567");
  mobile.mobileType = QStringLiteral("852");
  // The mobile change is confirmed with a mailed code too, asked for the address that the first
  // half of this test has just set. Moving this block above the email change would break that
  // link.
  mobile.code = mailedCode(newEmail);
  const auto mobileReply =
      replyMapOf([&](auto ok, auto fail) { SettingApi::modifyMobile(&context_, mobile, ok, fail); });
  ASSERT_TRUE(mobileReply.has_value());
  EXPECT_EQ((*mobileReply)["code"], "0");
  const Json body = lastRequest(QStringLiteral("FinanceAppAPI/users/modifyMobile"))["json"];
  EXPECT_EQ(shapeOf(body), withEnvelope("mobile:text mobileType:text code:text"));
  EXPECT_EQ(body["mobileType"], "852");

  // A wrong code is the server's error with its message.
  email.code = QStringLiteral("000000");
  // The record from the first call is reused with only its code replaced, so the refusal can come
  // from nothing else that changed in the record.
  std::optional<BaseResponse> failure;
  EXPECT_FALSE(replyMapOf([&](auto ok, auto fail) { SettingApi::modifyEmail(&context_, email, ok, fail); }, &failure));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("1"));
  EXPECT_FALSE(failure->msg.isEmpty());
}

TEST_F(SettingApiTest, PasswordChangesSendTheCallersMaps) {
  const auto login = replyMapOf([&](auto ok, auto fail) {
    SettingApi::modifyLoginPwd(&context_,
                               Json{{"oldPwd", kDemoPassword.toStdString()},
                                    {"newPwd", "Harbor99"},
                                    {"repeatNewPwd", "Harbor99"}},
                               ok, fail);
  });
  // A missing reply has to stop the test here, because dereferencing an empty optional on the next
  // line is undefined behaviour.
  ASSERT_TRUE(login.has_value());
  EXPECT_EQ((*login)["code"], "0");
  // Only names, types and order are compared here, so the password values themselves are not
  // pinned by this check.
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/users/modifyPwd"))["json"]),
            withEnvelope("oldPwd:text newPwd:text repeatNewPwd:text"));

  const auto trade = replyMapOf([&](auto ok, auto fail) {
    SettingApi::modifyTradePwd(&context_,
                               Json{{"oldPwd", kDemoTradePassword.toStdString()},
                                    {"newPwd", "654321"},
                                    {"repeatNewPwd", "654321"},
                                    {"accountNo", kDemoAccount.toStdString()}},
                               ok, fail);
  });
  ASSERT_TRUE(trade.has_value());
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/users/modifyPwdByAccount"))["json"]),
            withEnvelope("oldPwd:text newPwd:text repeatNewPwd:text accountNo:text"));

  // This step depends on the one above: the trading password is 654321 by now, so sending the demo
  // password as `oldPwd` once more has to be refused. Run before the successful change, the same
  // map would be accepted.
  std::optional<BaseResponse> failure;
  EXPECT_FALSE(replyMapOf(
      [&](auto ok, auto fail) {
        SettingApi::modifyTradePwd(&context_,
                                   Json{{"oldPwd", kDemoTradePassword.toStdString()},
                                        {"newPwd", "111111"},
                                        {"repeatNewPwd", "111111"},
                                        {"accountNo", kDemoAccount.toStdString()}},
                                   ok, fail);
      },
      &failure));
  ASSERT_TRUE(failure.has_value()) << "the old trading password no longer holds";
  EXPECT_EQ(failure->code, QStringLiteral("1"));
}

TEST_F(SettingApiTest, AuthorisationIsGrantedAndRevokedWithTheTradingPasswordsDigest) {
  // The record is built from the plain password and used for both the grant and the revocation, so
  // the two calls send the same `pwd`.
  const ReqLoginAuthorization req = ReqLoginAuthorization::withPassword(kDemoTradePassword);
  const auto granted =
      replyMapOf([&](auto ok, auto fail) { SettingApi::loginAuthorization(&context_, req, ok, fail); });
  ASSERT_TRUE(granted.has_value());
  const Json body = lastRequest(QStringLiteral("FinanceAppAPI/user/setGrantLogin"))["json"];
  EXPECT_EQ(shapeOf(body), withEnvelope("pwd:text"));
  // The shape check passes for any text, so this line is what proves that the digest is sent and
  // not the password as typed.
  EXPECT_EQ(body["pwd"], TdUtils::stringMD5(kDemoTradePassword).toStdString());

  const auto revoked =
      replyMapOf([&](auto ok, auto fail) { SettingApi::revokeLoginAuthorization(&context_, req, ok, fail); });
  ASSERT_TRUE(revoked.has_value());
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/user/cancelGrantLogin"))["json"]),
            withEnvelope("pwd:text"));

  std::optional<BaseResponse> failure;
  EXPECT_FALSE(replyMapOf(
      [&](auto ok, auto fail) {
        // The wrong password goes through `withPassword` as well, so the server refuses a
        // well-formed digest that does not match, not a malformed field.
        SettingApi::loginAuthorization(&context_, ReqLoginAuthorization::withPassword(QStringLiteral("999999")), ok,
                                       fail);
      },
      &failure));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("1"));
}

TEST_F(SettingApiTest, AlgoSwitchPrintsTheReplyAndHandsOverDataOrOnlyTheMessage) {
  const QString path = QStringLiteral("FinanceAppAPI/user/openAlgorithmState");
  // Lines left by an earlier use of the shared list would upset the count of two checked at the
  // end.
  consoleLines().clear();
  // The handler that was active is kept so that it can be put back once both replies are in.
  // Installing ours first matters, since the line for a reply is printed while that reply is
  // handled.
  const QtMessageHandler previous = qInstallMessageHandler(keepConsoleLine);

  std::optional<Json> data;
  ReqAlgoSwitch on;
  on.status = ReqAlgoSwitch::kOn;
  SettingApi::algoSwitchPerm(&context_, on, [&](const Json& d) { data = d; },
                             [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(data.has_value());
  // The optional holds a value and that value is JSON null: the callback ran and was given the
  // reply's empty `data`. An optional without a value would mean that it never ran.
  EXPECT_TRUE(data->is_null());
  const Json body = lastRequest(path)["json"];
  EXPECT_EQ(shapeOf(body), withEnvelope("status:int"));
  EXPECT_EQ(body["status"], 1);

  // The canned reply takes the place of the sandbox's own answer for this path, so the switch is
  // refused whatever the account may do.
  fault(path, Json{{"code", "1"}, {"msg", "暂无权限"}});
  std::optional<QString> message;
  ReqAlgoSwitch off;
  off.status = ReqAlgoSwitch::kOff;
  // The failure callback of this call takes the message text alone, unlike the calls above that
  // hand over a whole BaseResponse, so `replyMapOf` does not fit here.
  SettingApi::algoSwitchPerm(&context_, off, [](const Json&) { ADD_FAILURE(); },
                             [&](const QString& msg) { message = msg; });
  ASSERT_TRUE(answered());
  qInstallMessageHandler(previous);
  // Comparing the optional directly also covers a callback that never ran, because an empty
  // optional equals no string.
  EXPECT_EQ(message, QStringLiteral("暂无权限"));

  // Other code may log while the handler is installed, so only lines with this prefix count. Two
  // are expected, one for the success and one for the refusal.
  const QStringList printed = consoleLines().filter(QStringLiteral("改变算法单权限的结果："));
  ASSERT_EQ(printed.size(), 2);
  // The brace right after the prefix shows that the reply is printed as a JSON object on the same
  // line. The next check shows that Chinese text in it stays readable instead of being escaped.
  EXPECT_TRUE(printed[0].startsWith(QStringLiteral("改变算法单权限的结果：{")));
  EXPECT_TRUE(printed[1].contains(QStringLiteral("暂无权限")));
}

TEST_F(SettingApiTest, ClosingTheAccountSendsTheEnvelopeOnly) {
  // A person may ask for the account to be closed.
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/account/user"), Json{{"organUserType", 0}})
                  .json.value("ok", false));
  const auto reply = replyMapOf([&](auto ok, auto fail) { SettingApi::getCancelAccount(&context_, ok, fail); });
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ((*reply)["code"], "0");
  // The call takes no record, so an empty list of own fields leaves just the envelope in the body.
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/user/closeUser"))["json"]), withEnvelope(""));

  fault(QStringLiteral("FinanceAppAPI/user/closeUser"), Json{{"code", "1"}, {"msg", "存在未结清合约"}});
  std::optional<BaseResponse> failure;
  EXPECT_FALSE(replyMapOf([&](auto ok, auto fail) { SettingApi::getCancelAccount(&context_, ok, fail); }, &failure));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->msg, QStringLiteral("存在未结清合约"));
}

TEST_F(SettingApiTest, LogoutCallsBackOnlyOnSuccess) {
  const QString path = QStringLiteral("FinanceAppAPI/user/loginOut");
  fault(path, Json{{"code", "1"}, {"msg", "稍后再试"}});
  // Logout has a single callback and no failure callback, so the refusal can only be seen as an
  // answer that arrives without that callback running.
  SettingApi::logoutAccount(&context_, [](const BaseResponse&) { ADD_FAILURE() << "a failure was called back"; });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());

  std::optional<BaseResponse> reply;
  // No reset is needed before this second call: the fault above served one request, and the
  // sandbox answers this one itself with code 0.
  SettingApi::logoutAccount(&context_, [&](const BaseResponse& r) { reply = r; });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->code, QStringLiteral("0"));
  EXPECT_EQ(shapeOf(lastRequest(path)["json"]), withEnvelope(""));

  // The session is over on the server's side too.
  std::optional<bool> after;
  // Each callback would leave its own mark, true or false. The optional staying empty therefore
  // proves that neither ran, which a plain bool could not show.
  LoginApi::getUserInfo(&context_, [&](const RespEmailLogin&) { after = true; }, true,
                        [&](const BaseResponse&) { after = false; });
  ASSERT_TRUE(answered());
  EXPECT_FALSE(after.has_value()) << "a session code reaches no callback";
}

}  // namespace
