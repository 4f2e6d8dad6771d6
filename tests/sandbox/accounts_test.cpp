// Sign-in by mailed code and by password, the session token, the trading
// account login and the settings calls of the demo user.
#include <gtest/gtest.h>

#include <functional>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include "support/demo_account.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::HttpReply;
using sandbox_test::Json;
using sandbox_test::kDemoEmail;
using sandbox_test::keysOf;
using sandbox_test::md5Hex;
using testing_support::kDemoAccount;
using testing_support::kDemoPassword;
using testing_support::kDemoTradePassword;
using testing_support::SandboxProcess;

const QString kSendCode = QStringLiteral("FinanceAppAPI/user/sendMessage");
const QString kLogin = QStringLiteral("FinanceAppAPI/user/userLogin");
const QString kUserInfo = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");

class SandboxAccounts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString(); }

  QUrl base() const { return sandbox_.businessUrl(); }

  QString mailCode(const QString& email = QString::fromLatin1(kDemoEmail), const Envelope& as = {}) {
    const HttpReply sent = http_.post(base(), kSendCode, Json{{"email", email.toStdString()}}, as);
    EXPECT_EQ(sent.json.value("code", ""), "0") << sent.body.toStdString();
    return sandbox_test::mailedCode(http_, base(), email);
  }

  HttpReply loginByCode(const QString& code, const QString& lang = QStringLiteral("zh")) {
    return http_.post(base(), kLogin,
                      Json{{"email", kDemoEmail}, {"login_type", 1}, {"captcha", code.toStdString()}, {"entry_point", nullptr}},
                      Envelope{{}, 0, lang});
  }

  HttpReply loginByPassword(const QString& password) {
    return http_.post(base(), kLogin,
                      Json{{"email", kDemoEmail},
                           {"login_type", 2},
                           {"captcha", md5Hex(password).toStdString()},
                           {"entry_point", nullptr}});
  }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
};

TEST_F(SandboxAccounts, SignInByMailedCodeGivesASessionToken) {
  const QString code = mailCode();
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch()) << code.toStdString();
  // The "mail" is also printed on the console.
  EXPECT_TRUE(testing_support::waitUntil(
      [&] { return sandbox_.standardOutput().contains("HCWT_SANDBOX_MAIL " + QByteArray(kDemoEmail) + " " + code.toUtf8()); }));

  const HttpReply login = loginByCode(code);
  ASSERT_EQ(login.json.value("code", ""), "0") << login.body.toStdString();
  EXPECT_EQ(keysOf(login.json), (std::vector<std::string>{"code", "msg", "data"}));
  const Json& data = login.json["data"];
  EXPECT_EQ(keysOf(data),
            (std::vector<std::string>{"list", "token", "realName", "userId", "futuresUserID", "mailNo", "mobile",
                                      "mobileNo", "mobileType", "riskAuthState", "examineStatus", "mail", "male",
                                      "grantLoginState", "organUserType", "rqstate", "annualState", "annualMark",
                                      "state", "algorithmState"}));
  for (const char* integer : {"userId", "futuresUserID", "grantLoginState", "organUserType", "rqstate", "annualState",
                              "state", "algorithmState"})
    EXPECT_TRUE(data[integer].is_number_integer()) << integer;
  for (const char* text : {"token", "realName", "mailNo", "mobile", "mobileNo", "mobileType", "riskAuthState",
                           "examineStatus", "mail", "male", "annualMark"})
    EXPECT_TRUE(data[text].is_string()) << text;
  ASSERT_TRUE(data["list"].is_array());
  ASSERT_EQ(data["list"].size(), 1u);
  EXPECT_EQ(keysOf(data["list"][0]), (std::vector<std::string>{"accountNo", "accountType", "statusStr", "status"}));
  EXPECT_EQ(data["list"][0]["accountType"], "3");
  EXPECT_EQ(data["mail"], kDemoEmail);
  EXPECT_EQ(data["state"], 1);
  const std::string token = data["token"];
  EXPECT_GE(token.size(), 32u);

  // The token opens the session's calls; another sign-in gets another token.
  const Envelope session{QString::fromStdString(token), data["userId"].get<qint64>()};
  const HttpReply info = http_.post(base(), kUserInfo, Json::object(), session);
  EXPECT_EQ(info.json.value("code", ""), "0");
  EXPECT_EQ(info.json["data"]["token"], token);
  const HttpReply second = loginByPassword(kDemoPassword);
  ASSERT_EQ(second.json.value("code", ""), "0") << second.body.toStdString();
  EXPECT_NE(second.json["data"]["token"], token);
}

TEST_F(SandboxAccounts, WrongMissingOrForeignTokenGetsTheSessionCode) {
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  struct Case {
    const char* what;
    Envelope envelope;
  };
  const Case cases[] = {
      {"wrong token", {QStringLiteral("0123456789abcdef0123456789abcdef"), session.uid}},
      {"no token", {QString(), session.uid}},
      {"token of another uid", {session.token, session.uid + 1}},
  };
  for (const Case& c : cases) {
    const HttpReply reply = http_.post(base(), kUserInfo, Json::object(), c.envelope);
    EXPECT_EQ(reply.json.value("code", ""), "000003") << c.what;
    EXPECT_FALSE(reply.json.value("msg", "").empty()) << c.what;
  }
  // After signing out the token is dead.
  EXPECT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/user/loginOut"), Json::object(), session).json.value("code", ""),
            "0");
  EXPECT_EQ(http_.post(base(), kUserInfo, Json::object(), session).json.value("code", ""), "000003");
}

// Uploads carry only "file", "uid" and "token" in a multipart form; a call
// whose fields arrive only in the query string is read from there.
TEST_F(SandboxAccounts, EnvelopeIsReadFromMultipartFormsAndQueryStrings) {
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  QNetworkAccessManager manager;
  auto send = [&](const Envelope& envelope) {
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto addPart = [&](const QByteArray& disposition, const QByteArray& body) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
      part.setBody(body);
      form->append(part);
    };
    addPart(R"(form-data; name="file"; filename="1700000000000.jpg")", QByteArray("\xff\xd8 not really a picture"));
    addPart(R"(form-data; name="uid")", QByteArray::number(envelope.uid));
    addPart(R"(form-data; name="token")", envelope.token.toUtf8());
    QNetworkReply* reply = manager.post(QNetworkRequest(base().resolved(QUrl(kUserInfo))), form);
    form->setParent(reply);
    testing_support::waitUntil([&] { return reply->isFinished(); });
    const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    return body.is_object() ? body.value("code", "") : std::string("not JSON");
  };
  EXPECT_EQ(send(session), "0");
  EXPECT_EQ(send(Envelope{QStringLiteral("forged"), session.uid}), "000003");

  QUrl url = base().resolved(QUrl(kUserInfo));
  url.setQuery(QStringLiteral("token=%1&uid=%2").arg(session.token).arg(session.uid));
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply* reply = manager.post(request, QByteArray());
  testing_support::waitUntil([&] { return reply->isFinished(); });
  EXPECT_EQ(Json::parse(reply->readAll().toStdString(), nullptr, false).value("code", ""), "0");
  reply->deleteLater();
}

TEST_F(SandboxAccounts, SignInFailuresAnswerAnErrorWithAMessage) {
  // Wrong code; the right code afterwards still works once, and not twice.
  const QString code = mailCode();
  const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
  const HttpReply wrongCode = loginByCode(wrong);
  EXPECT_EQ(wrongCode.json.value("code", ""), "1");
  EXPECT_EQ(wrongCode.json.value("msg", ""), "验证码错误");
  EXPECT_EQ(loginByCode(code).json.value("code", ""), "0");
  EXPECT_NE(loginByCode(code).json.value("code", ""), "0") << "a code serves once";

  // An expired code. (Expiring the used one first stands for the minute a
  // new code waits for.)
  http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", kDemoEmail}});
  const QString expiring = mailCode();
  http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", kDemoEmail}});
  const HttpReply expired = loginByCode(expiring, QStringLiteral("en"));
  EXPECT_EQ(expired.json.value("code", ""), "1");
  EXPECT_NE(expired.json.value("msg", "").find("expired"), std::string::npos) << expired.body.toStdString();

  // Passwords arrive as MD5; the plain text or a wrong password is refused.
  EXPECT_EQ(loginByPassword(kDemoPassword).json.value("code", ""), "0");
  EXPECT_EQ(loginByPassword(QStringLiteral("demo1234")).json.value("code", ""), "1");
  const HttpReply plain = http_.post(base(), kLogin, Json{{"email", kDemoEmail}, {"login_type", 2}, {"captcha", kDemoPassword}});
  EXPECT_EQ(plain.json.value("code", ""), "1");
  EXPECT_FALSE(plain.json.contains("data") && plain.json["data"].is_object());
  const HttpReply unknown = http_.post(base(), kLogin,
                                       Json{{"email", "nobody@harbor-crest.test"},
                                            {"login_type", 2},
                                            {"captcha", md5Hex(kDemoPassword).toStdString()}});
  EXPECT_EQ(unknown.json.value("msg", ""), plain.json.value("msg", "")) << "unknown addresses are not told apart";
}

// One code per address and purpose a minute: a resend inside it mails
// nothing and is refused with the house's message. Another address, or the
// card codes' own purpose, has its own minute; an expired code and a reset
// end it.
TEST_F(SandboxAccounts, ACodeIsMailedAtMostOncePerMinutePerAddressAndPurpose) {
  const QString tooSoon = QStringLiteral("验证码发送过于频繁，请稍后再试");
  const auto send = [&](const char* email) { return http_.post(base(), kSendCode, Json{{"email", email}}).json; };
  const QString first = mailCode();
  const Json again = send(kDemoEmail);
  EXPECT_EQ(again.value("code", ""), "1");
  EXPECT_EQ(QString::fromStdString(again.value("msg", "")), tooSoon);
  const HttpReply english = http_.post(base(), kSendCode, Json{{"email", kDemoEmail}}, Envelope{{}, 0, QStringLiteral("en")});
  EXPECT_NE(english.json.value("msg", "").find("too often"), std::string::npos) << english.body.toStdString();
  // The refused resends mailed nothing: the first code still serves.
  EXPECT_EQ(sandbox_test::mailedCode(http_, base()), first);
  EXPECT_EQ(sandbox_.standardOutput().count("HCWT_SANDBOX_MAIL " + QByteArray(kDemoEmail)), 1);
  // The address is matched as the codes are, whatever its case.
  EXPECT_EQ(send(" DEMO@Harbor-Crest.test ").value("code", ""), "1");
  EXPECT_EQ(send("other@harbor-crest.test").value("code", ""), "0") << "another address has its own minute";

  // The card codes (with a session) have their own minute, to the same address.
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  const QString cardPath = QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg");
  const Json cardAsk{{"email", kDemoEmail}, {"type", "2"}};
  EXPECT_EQ(http_.post(base(), cardPath, cardAsk, session).json.value("code", ""), "0");
  const Json cardAgain = http_.post(base(), cardPath, cardAsk, session).json;
  EXPECT_EQ(cardAgain.value("code", ""), "1");
  EXPECT_EQ(QString::fromStdString(cardAgain.value("msg", "")), tooSoon);

  // An expired code lets a new one be sent at once, for either purpose.
  http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", kDemoEmail}});
  EXPECT_EQ(send(kDemoEmail).value("code", ""), "0");
  EXPECT_EQ(http_.post(base(), cardPath, cardAsk, sandbox_test::signInDemo(http_, sandbox_)).json.value("code", ""), "0");
  // A reset ends every pause.
  EXPECT_EQ(send(kDemoEmail).value("code", ""), "1");
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/reset"), Json::object()).json.value("ok", false));
  EXPECT_EQ(send(kDemoEmail).value("code", ""), "0");
  EXPECT_EQ(send("other@harbor-crest.test").value("code", ""), "0");
}

// Five wrong passwords in a row lock that password for fifteen minutes on
// every path that checks it; while locked even the right one is refused. A
// right one before the fifth clears the count.
TEST_F(SandboxAccounts, FiveWrongPasswordsInARowLockThePasswordOnEveryPath) {
  const QString locked = QStringLiteral("密码错误次数过多，账户已锁定，请15分钟后再试");
  using Guess = std::function<Json(const Envelope&, bool right)>;
  const auto on = [&](const char* path, std::function<Json(bool)> body) -> Guess {
    return [this, path, body](const Envelope& session, bool right) {
      return http_.post(base(), QString::fromLatin1(path), body(right), session).json;
    };
  };
  const std::string trade = md5Hex(kDemoTradePassword).toStdString();
  const std::string wrongTrade = md5Hex(QStringLiteral("654321")).toStdString();
  const Guess signIn = [this](const Envelope&, bool right) {
    return loginByPassword(right ? QString(kDemoPassword) : QStringLiteral("Wrong999")).json;
  };
  const Guess changeLogin = on("FinanceAppAPI/users/modifyPwd", [](bool right) {
    return Json{{"oldPwd", right ? kDemoPassword : "Wrong999"}, {"newPwd", kDemoPassword}, {"repeatNewPwd", kDemoPassword}};
  });
  const Guess tradeLogin = on("FinanceAppAPI/user/loginByTradeAccount", [trade, wrongTrade](bool right) {
    return Json{{"type", 3}, {"account", kDemoAccount}, {"pwd", right ? trade : wrongTrade}};
  });
  const Guess changeTrade = on("FinanceAppAPI/users/modifyPwdByAccount", [](bool right) {
    return Json{{"accountNo", kDemoAccount},
                {"oldPwd", right ? kDemoTradePassword : "654321"},
                {"newPwd", kDemoTradePassword},
                {"repeatNewPwd", kDemoTradePassword}};
  });
  const auto grant = [trade, wrongTrade](bool right) { return Json{{"pwd", right ? trade : wrongTrade}}; };
  const Guess setGrant = on("FinanceAppAPI/user/setGrantLogin", grant);
  const Guess cancelGrant = on("FinanceAppAPI/user/cancelGrantLogin", grant);

  struct Case {
    const char* what;
    Guess guess;
    Guess sameSecret;  // another path that checks the same password
  };
  const Case cases[] = {
      {"sign-in by password", signIn, changeLogin},
      {"login password change", changeLogin, signIn},
      {"trading-account login", tradeLogin, changeTrade},
      {"trading password change", changeTrade, tradeLogin},
      {"automatic login granted", setGrant, cancelGrant},
      {"automatic login revoked", cancelGrant, setGrant},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/reset"), Json::object()).json.value("ok", false));
    const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session.token.isEmpty());
    // Four wrong, then the right one: the count starts again.
    for (int i = 0; i < 4; ++i) {
      const Json wrong = c.guess(session, false);
      EXPECT_EQ(wrong.value("code", ""), "1");
      EXPECT_NE(QString::fromStdString(wrong.value("msg", "")), locked) << "guess " << i + 1;
    }
    EXPECT_EQ(c.guess(session, true).value("code", ""), "0");
    // Five wrong in a row: the fifth is told of the lock.
    for (int i = 0; i < 4; ++i) EXPECT_NE(QString::fromStdString(c.guess(session, false).value("msg", "")), locked);
    const Json fifth = c.guess(session, false);
    EXPECT_EQ(fifth.value("code", ""), "1");
    EXPECT_EQ(QString::fromStdString(fifth.value("msg", "")), locked);
    // Locked: the right password is refused, here and on the other path of
    // the same password.
    for (const Guess& path : {c.guess, c.sameSecret}) {
      const Json right = path(session, true);
      EXPECT_EQ(right.value("code", ""), "1");
      EXPECT_EQ(QString::fromStdString(right.value("msg", "")), locked);
    }
  }
  // The two passwords lock apart: a locked trading password leaves the sign-in open.
  EXPECT_EQ(signIn(Envelope{}, true).value("code", ""), "0");
  // A reset unlocks.
  for (int i = 0; i < 5; ++i) signIn(Envelope{}, false);
  const HttpReply english = http_.post(
      base(), kLogin, Json{{"email", kDemoEmail}, {"login_type", 2}, {"captcha", md5Hex(kDemoPassword).toStdString()}},
      Envelope{{}, 0, QStringLiteral("en")});
  EXPECT_NE(english.json.value("msg", "").find("locked"), std::string::npos) << english.body.toStdString();
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/reset"), Json::object()).json.value("ok", false));
  EXPECT_EQ(signIn(Envelope{}, true).value("code", ""), "0");
}

TEST_F(SandboxAccounts, TradingAccountLoginChecksTheTradingPassword) {
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  const QString path = QStringLiteral("FinanceAppAPI/user/loginByTradeAccount");
  auto login = [&](const QString& password) {
    return http_.post(base(), path, Json{{"type", 3}, {"account", kDemoAccount}, {"pwd", md5Hex(password).toStdString()}},
                      session);
  };
  EXPECT_EQ(login(QStringLiteral("654321")).json.value("code", ""), "1");
  const HttpReply reply = login(kDemoTradePassword);
  ASSERT_EQ(reply.json.value("code", ""), "0") << reply.body.toStdString();
  const Json& data = reply.json["data"];
  EXPECT_EQ(keysOf(data), (std::vector<std::string>{"token", "type", "futuresUserId", "accountNo", "followNo",
                                                    "accountCate", "applyId", "expireRemind", "expireDate"}));
  EXPECT_EQ(data["type"], 3);
  EXPECT_EQ(data["accountNo"], kDemoAccount);
  EXPECT_TRUE(data["expireDate"].is_string());
  const HttpReply info = http_.post(base(), kUserInfo, Json::object(), session);
  EXPECT_EQ(info.json["data"]["list"][0]["status"], "1");

  // The authorised login needs the authorisation first.
  const QString authorised = QStringLiteral("FinanceAppAPI/user/grantLoginAccount");
  EXPECT_EQ(http_.post(base(), authorised, Json::object(), session).json.value("code", ""), "1");
  const Json grant{{"pwd", md5Hex(kDemoTradePassword).toStdString()}};
  EXPECT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/user/setGrantLogin"), grant, session).json.value("code", ""), "0");
  EXPECT_EQ(http_.post(base(), authorised, Json::object(), session).json.value("code", ""), "0");
}

TEST_F(SandboxAccounts, PasswordChangeAndResetTakeEffect) {
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  const QString modify = QStringLiteral("FinanceAppAPI/users/modifyPwd");
  EXPECT_EQ(http_.post(base(), modify, Json{{"oldPwd", "wrong1"}, {"newPwd", "Harbor99"}, {"repeatNewPwd", "Harbor99"}}, session)
                .json.value("code", ""),
            "1");
  EXPECT_EQ(http_.post(base(), modify, Json{{"oldPwd", kDemoPassword}, {"newPwd", "Harbor99"}, {"repeatNewPwd", "Harbor98"}}, session)
                .json.value("code", ""),
            "1");
  EXPECT_EQ(http_.post(base(), modify, Json{{"oldPwd", kDemoPassword}, {"newPwd", "Harbor99"}, {"repeatNewPwd", "Harbor99"}}, session)
                .json.value("code", ""),
            "0");
  EXPECT_EQ(loginByPassword(kDemoPassword).json.value("code", ""), "1");
  EXPECT_EQ(loginByPassword(QStringLiteral("Harbor99")).json.value("code", ""), "0");

  // Forgotten password: a mailed code resets it.
  const QString code = mailCode();
  const HttpReply reset = http_.post(base(), QStringLiteral("FinanceAppAPI/users/resetLoginPasswd"),
                                     Json{{"email", kDemoEmail},
                                          {"code", code.toStdString()},
                                          {"passwd", "Crest777"},
                                          {"retPasswd", "Crest777"}});
  EXPECT_EQ(reset.json.value("code", ""), "0") << reset.body.toStdString();
  EXPECT_EQ(loginByPassword(QStringLiteral("Crest777")).json.value("code", ""), "0");
}

TEST_F(SandboxAccounts, VersionQueryAnswersTheVersionRecord) {
  const HttpReply reply = http_.post(base(), QStringLiteral("FinanceAppAPI/version/queryAppVersion"));
  ASSERT_EQ(reply.json.value("code", ""), "0");
  const Json& data = reply.json["data"];
  EXPECT_EQ(keysOf(data), (std::vector<std::string>{"hasNewVersion", "versionName", "versionNo", "forceUpdate", "url"}));
  EXPECT_EQ(data["hasNewVersion"], "0");
  EXPECT_TRUE(data["versionNo"].is_number_integer());
  EXPECT_TRUE(data["forceUpdate"].is_string());
}

// The settings calls check what a real server would: the account's state,
// the code mailed to the address that proves the change, and who may close
// the account.
TEST_F(SandboxAccounts, SettingsChangesCheckTheAccountAndTheMailedCode) {
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  const auto post = [&](const char* path, const Json& body) {
    return http_.post(base(), QString::fromLatin1(path), body, session).json;
  };
  const auto user = [&](const Json& fields) {
    EXPECT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/account/user"), fields).json.value("ok", false));
  };

  // The new address is proved by a code mailed to it, not to the old one.
  const QString oldCode = mailCode();
  const char* newAddress = "new.demo@harbor-crest.test";
  EXPECT_EQ(post("FinanceAppAPI/users/modifyMail", Json{{"mail", newAddress}, {"code", oldCode.toStdString()}})["code"], "1");
  const QString newCode = mailCode(QString::fromLatin1(newAddress), session);
  EXPECT_EQ(post("FinanceAppAPI/users/modifyMail", Json{{"mail", newAddress}, {"code", newCode.toStdString()}})["code"], "0");
  EXPECT_EQ(http_.post(base(), kUserInfo, Json::object(), session).json["data"]["mail"], newAddress);

  // The phone change is proved by a code mailed to the current address; a
  // code is used once. (Expiring the used one stands for the minute a new
  // code to the same address waits for.)
  http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", newAddress}});
  const QString phoneCode = mailCode(QString::fromLatin1(newAddress));
  const Json phone{{"mobile", "85291234567"}, {"mobileType", "852"}, {"code", phoneCode.toStdString()}};
  EXPECT_EQ(post("FinanceAppAPI/users/modifyMobile", phone)["code"], "0");
  EXPECT_EQ(post("FinanceAppAPI/users/modifyMobile", phone)["code"], "1");

  // Algorithmic trading: on and off as 1 and 2; refused while disabled.
  EXPECT_EQ(post("FinanceAppAPI/user/openAlgorithmState", Json{{"status", 1}})["code"], "0");
  EXPECT_EQ(http_.post(base(), kUserInfo, Json::object(), session).json["data"]["algorithmState"], 1);
  EXPECT_EQ(post("FinanceAppAPI/user/openAlgorithmState", Json{{"status", 2}})["code"], "0");
  EXPECT_EQ(http_.post(base(), kUserInfo, Json::object(), session).json["data"]["algorithmState"], 2);
  user(Json{{"algorithmState", 3}});
  EXPECT_EQ(post("FinanceAppAPI/user/openAlgorithmState", Json{{"status", 1}})["code"], "1");

  // A revoked authorisation reads 2.
  const Json pwd{{"pwd", md5Hex(kDemoTradePassword).toStdString()}};
  EXPECT_EQ(post("FinanceAppAPI/user/setGrantLogin", pwd)["code"], "0");
  EXPECT_EQ(post("FinanceAppAPI/user/cancelGrantLogin", pwd)["code"], "0");
  EXPECT_EQ(http_.post(base(), kUserInfo, Json::object(), session).json["data"]["grantLoginState"], 2);

  // A frozen account changes nothing.
  user(Json{{"state", 2}});
  const QString frozenCode = mailCode(QStringLiteral("third@harbor-crest.test"), session);
  EXPECT_EQ(post("FinanceAppAPI/users/modifyMail", Json{{"mail", "third@harbor-crest.test"}, {"code", frozenCode.toStdString()}})["code"],
            "1");
  EXPECT_EQ(post("FinanceAppAPI/user/setGrantLogin", pwd)["code"], "1");
  EXPECT_EQ(post("FinanceAppAPI/user/closeUser", Json::object())["code"], "1");
}

TEST_F(SandboxAccounts, ClosingTheAccountIsForAnIndividualOnceAndEndsTheSession) {
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  const QString close = QStringLiteral("FinanceAppAPI/user/closeUser");
  // The second seeded client is an institution of type 1, whose account the
  // house closes on paper only.
  const Envelope institution =
      sandbox_test::signIn(http_, sandbox_, QString::fromLatin1(testing_support::kInstitutionEmail));
  ASSERT_FALSE(institution.token.isEmpty());
  EXPECT_EQ(http_.post(base(), close, Json::object(), institution).json.value("code", ""), "1");
  // So is the demo user once it is of that type.
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/account/user"), Json{{"organUserType", 1}}).json.value("ok", false));
  EXPECT_EQ(http_.post(base(), close, Json::object(), session).json.value("code", ""), "1");
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/account/user"), Json{{"organUserType", 0}}).json.value("ok", false));
  EXPECT_EQ(http_.post(base(), close, Json::object(), session).json.value("code", ""), "0");
  // The account is frozen and the session over.
  EXPECT_NE(http_.post(base(), kUserInfo, Json::object(), session).json.value("code", ""), "0");
  const Envelope again = sandbox_test::signInDemo(http_, sandbox_);
  const HttpReply info = http_.post(base(), kUserInfo, Json::object(), again);
  EXPECT_EQ(info.json["data"]["state"], 2);
  EXPECT_EQ(http_.post(base(), close, Json::object(), again).json.value("code", ""), "1");
}

}  // namespace

namespace {

// A code serves the purpose its path mailed it for, and the user it was
// mailed for: a card code signs no one in, a sign-in code changes no card,
// a code for a new address changes only its own user's address.
TEST_F(SandboxAccounts, ACodeServesOnlyThePurposeAndTheUserItWasMailedFor) {
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  const Json owned = http_.postRaw(base(), QStringLiteral("__sandbox/accountcentre/owned"),
                                   Json{{"userId", testing_support::kDemoUserId}})
                         .json;
  ASSERT_FALSE(owned["cards"].empty()) << owned.dump();
  const std::string card = owned["cards"][0].dump();

  const QString signInCode = mailCode();
  ASSERT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg"),
                       Json{{"email", kDemoEmail}, {"type", "2"}}, session)
                .json.value("code", ""),
            "0");
  const QString cardCode = sandbox_test::mailedCode(http_, base(), QString::fromLatin1(kDemoEmail));
  ASSERT_EQ(cardCode.size(), 6);
  ASSERT_NE(cardCode, signInCode);

  struct Case {
    const char* what;
    const char* path;
    Json body;
    Envelope as;
  };
  const Case misuses[] = {
      {"the card code signs in", "FinanceAppAPI/user/userLogin",
       Json{{"email", kDemoEmail}, {"login_type", 1}, {"captcha", cardCode.toStdString()}, {"entry_point", nullptr}}, {}},
      {"the card code resets the login password", "FinanceAppAPI/users/resetLoginPasswd",
       Json{{"email", kDemoEmail}, {"code", cardCode.toStdString()}, {"passwd", "Crest777"}, {"retPasswd", "Crest777"}}, {}},
      {"the card code changes the phone", "FinanceAppAPI/users/modifyMobile",
       Json{{"mobile", "85291234567"}, {"mobileType", "852"}, {"code", cardCode.toStdString()}}, session},
      {"the sign-in code removes a card", "FinanceAppAPI/user/unbundUserBank",
       Json{{"id", card}, {"code", signInCode.toStdString()}}, session},
  };
  // Each is as wrong there as any other code (and counts as a wrong try).
  for (const Case& c : misuses) {
    SCOPED_TRACE(c.what);
    const Json refused = http_.post(base(), QString::fromLatin1(c.path), c.body, c.as).json;
    EXPECT_EQ(refused.value("code", ""), "1");
    EXPECT_EQ(QString::fromStdString(refused.value("msg", "")), QStringLiteral("验证码错误"));
  }
  // Each still serves its own purpose.
  EXPECT_EQ(loginByCode(signInCode).json.value("code", ""), "0");
  EXPECT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/user/unbundUserBank"),
                       Json{{"id", card}, {"code", cardCode.toStdString()}}, session)
                .json.value("code", ""),
            "0");

  // A code for a new address serves the user who asked for it only.
  const Envelope institution =
      sandbox_test::signIn(http_, sandbox_, QString::fromLatin1(testing_support::kInstitutionEmail));
  ASSERT_FALSE(institution.token.isEmpty());
  const char* fresh = "fresh.address@harbor-crest.test";
  const QString freshCode = mailCode(QString::fromLatin1(fresh), session);
  ASSERT_EQ(freshCode.size(), 6);
  const Json change{{"mail", fresh}, {"code", freshCode.toStdString()}};
  EXPECT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/users/modifyMail"), change, institution).json.value("code", ""),
            "1");
  EXPECT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/users/modifyMail"), change, session).json.value("code", ""),
            "0");
}

// A code asked for an address nobody owns, without a session, gets the
// answers a registered address gets (sent, then too soon within the minute)
// but nothing is mailed or kept; a signed-in user's code for a new address
// is mailed and forgotten once spent.
TEST_F(SandboxAccounts, AnAddressNobodyOwnsIsAnsweredAsARegisteredOneButMailedNothing) {
  const auto send = [&](const QString& email, const Envelope& as = {}) {
    const Json reply = http_.post(base(), kSendCode, Json{{"email", email.toStdString()}}, as).json;
    return reply.value("code", "") + " " + reply.value("msg", "");
  };
  const QString demo = QString::fromLatin1(kDemoEmail);
  const std::string first = send(demo);
  const std::string again = send(demo);
  ASSERT_EQ(first.substr(0, 2), "0 ");
  ASSERT_EQ(again.substr(0, 2), "1 ");
  for (int i = 0; i < 200; ++i) {
    const QString stranger = QStringLiteral("stranger%1@harbor-crest.test").arg(i);
    ASSERT_EQ(send(stranger), first) << i;
    ASSERT_EQ(send(stranger), again) << i;
  }
  EXPECT_TRUE(sandbox_test::mailedCode(http_, base(), QStringLiteral("stranger7@harbor-crest.test")).isEmpty());
  // Everything printed before the institution's code is in once its line is.
  const QString institution = QString::fromLatin1(testing_support::kInstitutionEmail);
  const QString institutionCode = mailCode(institution);
  ASSERT_TRUE(testing_support::waitUntil([&] {
    return sandbox_.standardOutput().contains("HCWT_SANDBOX_MAIL " + institution.toUtf8() + " " + institutionCode.toUtf8());
  }));
  EXPECT_FALSE(sandbox_.standardOutput().contains("stranger"));

  // A signed-in user proving a new address gets its code; once spent it is
  // forgotten, the mailbox too.
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  const QString fresh = QStringLiteral("fresh.address@harbor-crest.test");
  EXPECT_EQ(send(fresh, session), first);
  EXPECT_EQ(sandbox_test::mailedCode(http_, base(), fresh).size(), 6);
  http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", fresh.toStdString()}});
  http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", kDemoEmail}});
  EXPECT_EQ(send(demo), first);
  EXPECT_TRUE(sandbox_test::mailedCode(http_, base(), fresh).isEmpty()) << "the spent code is forgotten";
}

// The lock of the fifth wrong password, and the refusals while it lasts,
// are answered alike whether anyone owns the address or not.
TEST_F(SandboxAccounts, TheLockAnswersAnAddressNobodyOwnsAsARegisteredOne) {
  const auto guesses = [&](const char* email) {
    std::vector<std::string> answers;
    for (int i = 0; i < 7; ++i) {
      const Json reply = http_.post(base(), kLogin,
                                    Json{{"email", email},
                                         {"login_type", 2},
                                         {"captcha", md5Hex(QStringLiteral("Wrong999")).toStdString()},
                                         {"entry_point", nullptr}})
                             .json;
      answers.push_back(reply.value("code", "") + " " + reply.value("msg", ""));
    }
    return answers;
  };
  const std::vector<std::string> registered = guesses(kDemoEmail);
  ASSERT_EQ(QString::fromStdString(registered[4]), QStringLiteral("1 密码错误次数过多，账户已锁定，请15分钟后再试"));
  EXPECT_EQ(guesses("nobody@harbor-crest.test"), registered);
}

// However many addresses came before, an address nobody owns is answered
// as a registered one: a full table of resend minutes or of wrong sign-ins
// treats every new address alike. The test shrinks the tables so a few
// requests fill them.
TEST_F(SandboxAccounts, FullAddressTablesStillAnswerEveryAddressAlike) {
  constexpr int kEntries = 8;
  const auto shrink = [&] {
    ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/account/address-table"), Json{{"entries", kEntries}})
                    .json.value("ok", false));
  };
  const auto filler = [](int i) { return QStringLiteral("filler%1@harbor-crest.test").arg(i); };
  ASSERT_NO_FATAL_FAILURE(shrink());

  // Codes: the table is full of running minutes of unknown addresses.
  const auto send = [&](const QString& email) {
    const Json reply = http_.post(base(), kSendCode, Json{{"email", email.toStdString()}}).json;
    return reply.value("code", "") + " " + reply.value("msg", "");
  };
  const std::string sent = send(filler(0));
  ASSERT_EQ(sent.substr(0, 2), "0 ");
  for (int i = 1; i < 3 * kEntries; ++i) ASSERT_EQ(send(filler(i)), sent) << i;
  EXPECT_EQ(send(QStringLiteral("stranger@harbor-crest.test")), sent);
  EXPECT_EQ(send(QString::fromLatin1(kDemoEmail)), sent);
  EXPECT_EQ(sandbox_test::mailedCode(http_, base()).size(), 6) << "the registered address is mailed";
  // Each address's own minute still holds.
  const std::string tooSoon = send(QString::fromLatin1(kDemoEmail));
  ASSERT_EQ(tooSoon.substr(0, 2), "1 ");
  EXPECT_EQ(send(QStringLiteral("stranger@harbor-crest.test")), tooSoon);

  // Sign-ins: one wrong password for each of many unknown addresses, then
  // seven in a row for a new unknown one and for the registered one.
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/reset"), Json::object()).json.value("ok", false));
  ASSERT_NO_FATAL_FAILURE(shrink());
  const auto guess = [&](const QString& email) {
    const Json reply = http_.post(base(), kLogin,
                                  Json{{"email", email.toStdString()},
                                       {"login_type", 2},
                                       {"captcha", md5Hex(QStringLiteral("Wrong999")).toStdString()},
                                       {"entry_point", nullptr}})
                           .json;
    return reply.value("code", "") + " " + reply.value("msg", "");
  };
  const auto guesses = [&](const QString& email) {
    std::vector<std::string> answers;
    for (int i = 0; i < 7; ++i) answers.push_back(guess(email));
    return answers;
  };
  for (int i = 0; i < 3 * kEntries; ++i) guess(filler(i));
  const std::vector<std::string> unknown = guesses(QStringLiteral("nobody@harbor-crest.test"));
  ASSERT_EQ(QString::fromStdString(unknown[4]), QStringLiteral("1 密码错误次数过多，账户已锁定，请15分钟后再试"));
  for (int i = 0; i < 3 * kEntries; ++i) guess(filler(100 + i));
  EXPECT_EQ(guesses(QString::fromLatin1(kDemoEmail)), unknown);
  // The locks are kept, not dropped for newcomers: both still refuse.
  for (int i = 0; i < 3 * kEntries; ++i) guess(filler(200 + i));
  EXPECT_EQ(guess(QStringLiteral("nobody@harbor-crest.test")), unknown[6]);
  EXPECT_EQ(loginByPassword(QString::fromLatin1(kDemoPassword)).json.value("msg", ""), unknown[6].substr(2));
}

// A signed-in client may have only a few codes mailed in a while, to
// whatever addresses it asks for.
TEST_F(SandboxAccounts, ASignedInClientHasOnlyAFewCodesMailed) {
  const Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  const auto send = [&](const QString& email, const Envelope& as) {
    const Json reply = http_.post(base(), kSendCode, Json{{"email", email.toStdString()}}, as).json;
    return reply.value("code", "") + " " + reply.value("msg", "");
  };
  const auto address = [](int i) { return QStringLiteral("new%1@harbor-crest.test").arg(i); };
  int mailed = 0;
  std::string refused;
  for (int i = 0; i < 20; ++i) {
    const std::string answer = send(address(i), session);
    if (answer.substr(0, 2) == "0 ") {
      ++mailed;
      EXPECT_TRUE(refused.empty()) << "nothing is mailed after the first refusal";
    } else if (refused.empty()) {
      refused = answer;
    }
  }
  EXPECT_EQ(mailed, 5);
  EXPECT_EQ(QString::fromStdString(refused), QStringLiteral("1 验证码发送过于频繁，请稍后再试"));
  EXPECT_TRUE(sandbox_test::mailedCode(http_, base(), address(19)).isEmpty());
  // Registered addresses count too, and the refusal is the same.
  EXPECT_EQ(send(QString::fromLatin1(testing_support::kInstitutionEmail), session), refused);
  // Without a session an address nobody owns is mailed nothing anyway and
  // is answered as before; another client has its own count.
  EXPECT_EQ(send(address(30), Envelope{}).substr(0, 2), "0 ");
  const Envelope institution =
      sandbox_test::signIn(http_, sandbox_, QString::fromLatin1(testing_support::kInstitutionEmail));
  ASSERT_FALSE(institution.token.isEmpty());
  EXPECT_EQ(send(address(31), institution).substr(0, 2), "0 ");
}

}  // namespace
