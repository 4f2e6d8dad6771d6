// Records of the sign-in, settings and version calls: request bodies as the
// server receives them, and the reply readers' defaults and failure rules.
#include <gtest/gtest.h>

#include <optional>

#include "services/bean/account_login_info.h"
#include "services/bean/mobile_login_info.h"
#include "services/bean/req_account_login.h"
#include "services/bean/req_algo_switch.h"
#include "services/bean/req_email_login.h"
#include "services/bean/req_login_authorization.h"
#include "services/bean/req_modify_email.h"
#include "services/bean/req_modify_mobile.h"
#include "services/bean/req_send_email_captcha.h"
#include "services/bean/resp_account_login.h"
#include "services/bean/resp_email_login.h"
#include "services/bean/version_result_data.h"
#include "support/test_json.h"

namespace {

using Json::ordered_json;
using testing_support::j;

// MD5 of "abc123" as lower-case hex.
constexpr const char* kMd5Abc123 = "e99a18c428cb38d5f260853678922e03";

// Unset fields are sent as null instead of being left out, so a body has the same keys however
// much was filled in. The account login is the exception among the defaults: its type is 3 without
// being set.
TEST(LoginRequests, WriteTheirKeysInOrderWithUnsetFieldsAsNull) {
  ReqEmailLogin email;
  ReqAccountLogin account;
  ReqModifyMobile mobile;
  mobile.mobileType = QStringLiteral("852");
  ReqAlgoSwitch algo;
  // The named constant goes out as the number 2, as its expected body shows. A switch request with
  // no status set sends null instead.
  algo.status = ReqAlgoSwitch::kOff;
  ReqModifyEmail modifyEmail;
  modifyEmail.mail = QStringLiteral("new@example.com");
  modifyEmail.code = QStringLiteral("123456");
  ReqSendEmailCaptcha captcha;
  captcha.email = QStringLiteral("a@example.com");

  // Pairs of a written body and its exact text. Comparing dumps instead of parsed values makes key
  // order part of the check.
  const std::pair<ordered_json, const char*> cases[] = {
      {email.toJson(), R"({"email":null,"login_type":null,"captcha":null,"entry_point":null})"},
      {account.toJson(), R"({"type":3,"account":null,"pwd":null})"},
      {mobile.toJson(), R"({"mobile":null,"mobileType":"852","code":null})"},
      {algo.toJson(), R"({"status":2})"},
      {ReqAlgoSwitch{}.toJson(), R"({"status":null})"},
      {modifyEmail.toJson(), R"({"mail":"new@example.com","code":"123456"})"},
      {captcha.toJson(), R"({"email":"a@example.com"})"},
      {ReqLoginAuthorization{}.toJson(), R"({"pwd":null})"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written.dump(), expected);
}

// The factory functions do the digest, so callers pass the password as typed; a password digested
// beforehand would be digested twice. In the e-mail login one key, captcha, carries either secret,
// and login_type tells them apart: 2 for a password digest, 1 for a code.
TEST(LoginRequests, PasswordsGoAsTheirMd5AndCodesAsTyped) {
  EXPECT_EQ(ReqEmailLogin::byPassword(QStringLiteral("a@example.com"), QStringLiteral("abc123")).toJson().dump(),
            std::string(R"({"email":"a@example.com","login_type":2,"captcha":")") + kMd5Abc123 +
                R"(","entry_point":null})");
  // The code is handled as text throughout. As a number, "004711" would lose its leading zeros.
  EXPECT_EQ(ReqEmailLogin::byCode(QStringLiteral("a@example.com"), QStringLiteral("004711")).toJson().dump(),
            R"({"email":"a@example.com","login_type":1,"captcha":"004711","entry_point":null})");
  // The account login puts the digest under pwd and keeps type 3.
  EXPECT_EQ(ReqAccountLogin::withPassword(QStringLiteral("88001234"), QStringLiteral("abc123")).toJson().dump(),
            std::string(R"({"type":3,"account":"88001234","pwd":")") + kMd5Abc123 + R"("})");
  EXPECT_EQ(ReqLoginAuthorization::withPassword(QStringLiteral("abc123")).toJson().dump(),
            std::string(R"({"pwd":")") + kMd5Abc123 + R"("})");
  // Non-ASCII passwords are digested as UTF-8.
  EXPECT_EQ(ReqLoginAuthorization::withPassword(QStringLiteral("密码")).pwd,
            QStringLiteral("a8105204604a0b11e916f3879aae3b0b"));
}

// ---- MobileLoginInfo ---------------------------------------------------------

TEST(MobileLoginInfo, ReadsEveryKeyAndWritesThemBackInOrder) {
  // The input is made uneven on purpose: the second account lacks both status keys, the futures id
  // is spelled futuresUserID, and extra is a key the record doesn't know.
  const char* text = R"({
    "list": [{"accountNo": "88001234", "accountType": "3", "statusStr": "已登录", "status": "1"},
             {"accountNo": "99", "accountType": "1"}],
    "token": "t0k", "realName": "陈大文", "userId": 1001, "futuresUserID": 77, "mailNo": "a***@example.com",
    "mobile": "91234567", "mobileNo": "852-91234567", "mobileType": "852", "riskAuthState": "1",
    "examineStatus": "2", "mail": "a@example.com", "male": "1", "grantLoginState": 1, "organUserType": 0,
    "rqstate": 1, "annualState": 2, "annualMark": "年审", "state": 2, "algorithmState": 1, "extra": [1]})";
  const auto r = MobileLoginInfo::fromJson(j(text));
  ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
  // The size is asserted first because the next lines index into the list.
  ASSERT_EQ(r->list.size(), 2);
  EXPECT_EQ(r->list[0].statusStr, QStringLiteral("已登录"));
  EXPECT_EQ(r->list[1].accountType, QStringLiteral("1"));
  // A status missing from an account entry stays unset and doesn't become an empty text, and the
  // entry still reads.
  EXPECT_FALSE(r->list[1].status.has_value());
  EXPECT_EQ(r->userId, 1001);
  // The value 77 arrives under futuresUserID but is held in a field spelled futuresUserId.
  EXPECT_EQ(r->futuresUserId, 77);
  EXPECT_EQ(r->realName, QStringLiteral("陈大文"));
  EXPECT_EQ(r->grantLoginState, 1);
  // The fixture sends state 2, so this also pins the frozen constant to 2.
  EXPECT_EQ(r->state, MobileLoginInfo::kFrozenState);

  // The output differs from the input in three ways: the futures id is written as futuresUserId,
  // extra is gone, and the second account gains two null keys.
  EXPECT_EQ(r->toJson().dump(),
            R"({"list":[{"accountNo":"88001234","accountType":"3","statusStr":"已登录","status":"1"},)"
            R"({"accountNo":"99","accountType":"1","statusStr":null,"status":null}],)"
            R"("token":"t0k","realName":"陈大文","userId":1001,"futuresUserId":77,"mailNo":"a***@example.com",)"
            R"("mobile":"91234567","mobileNo":"852-91234567","mobileType":"852","riskAuthState":"1",)"
            R"("examineStatus":"2","mail":"a@example.com","male":"1","grantLoginState":1,"organUserType":0,)"
            R"("rqstate":1,"annualState":2,"annualMark":"年审","state":2,"algorithmState":1})");
}

TEST(MobileLoginInfo, AbsentOrNullKeysTakeTheirDefaults) {
  // Only list is required. The second text sends nulls for several keys and must give the same
  // result as leaving them out.
  for (const char* text : {R"({"list": []})",
                           R"({"list": [], "state": null, "annualState": null, "annualMark": null,
                               "algorithmState": null, "token": null, "userId": null})"}) {
    SCOPED_TRACE(text);
    const auto r = MobileLoginInfo::fromJson(j(text));
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    EXPECT_TRUE(r->list.isEmpty());
    // Four fields have real defaults in place of being optional: state starts at 1, the other two
    // numbers at 0 and annualMark as an empty text. An absent state therefore can't be mistaken
    // for the frozen value 2.
    EXPECT_EQ(r->state, 1);
    EXPECT_EQ(r->annualState, 0);
    EXPECT_EQ(r->annualMark, QString());
    EXPECT_EQ(r->algorithmState, 0);
    EXPECT_FALSE(r->token.has_value());
    EXPECT_FALSE(r->userId.has_value());
    EXPECT_FALSE(r->grantLoginState.has_value());
    // The dump separates the two groups: fields with defaults are written as 0, 1 or "", and
    // optional ones as null.
    EXPECT_EQ(r->toJson().dump(),
              R"({"list":[],"token":null,"realName":null,"userId":null,"futuresUserId":null,"mailNo":null,)"
              R"("mobile":null,"mobileNo":null,"mobileType":null,"riskAuthState":null,"examineStatus":null,)"
              R"("mail":null,"male":null,"grantLoginState":null,"organUserType":null,"rqstate":null,)"
              R"("annualState":0,"annualMark":"","state":1,"algorithmState":0})");
  }
}

TEST(MobileLoginInfo, OnlyTheCapitalIdSpellingOfTheFuturesUserIsRead) {
  // The other spelling isn't an error, it is ignored like an unknown key. As the writer uses
  // exactly this spelling, a record that is written and read again loses its futures user id.
  const auto r = MobileLoginInfo::fromJson(j(R"({"list": [], "futuresUserId": 5})"));
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->futuresUserId.has_value());
}

TEST(MobileLoginInfo, FailsOnAMissingListOrAValueOfAnotherKind) {
  // The exact message is part of the contract: the path to the value, what was expected and what
  // was found. Entries count from 0, so a bad accountType in the first account is reported at
  // list[0].accountType. A missing key and a null have separate wordings.
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "list: required key is absent"},
      {R"({"list": null})", "list: required value is null"},
      {R"({"list": {}})", "list: expected an array, got an object"},
      {R"({"list": ["88001234"]})", "list[0]: expected an object, got string \"88001234\""},
      {R"({"list": [{"accountType": 3}]})", "list[0].accountType: expected text, got number 3"},
      {R"({"list": [], "userId": "1001"})", "userId: expected a whole number, got string \"1001\""},
      {R"({"list": [], "userId": 1001.0})", "userId: expected a whole number, got number 1001.0"},
      {R"({"list": [], "token": 5})", "token: expected text, got number 5"},
      {R"({"list": [], "futuresUserID": "7"})", "futuresUserID: expected a whole number, got string \"7\""},
      {R"({"list": [], "state": "2"})", "state: expected a whole number, got string \"2\""},
      {R"({"list": [], "annualMark": 0})", "annualMark: expected text, got number 0"},
      {R"({"list": [], "grantLoginState": true})", "grantLoginState: expected a whole number, got boolean true"},
  };
  for (const auto& [text, error] : cases) {
    // The trace adds the input text to a failure message, which otherwise wouldn't say which pair
    // of the loop had failed.
    SCOPED_TRACE(text);
    const auto r = MobileLoginInfo::fromJson(j(text));
    // This has to stop the test, because the next line takes the error from the result and there
    // is one only after a failed read.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().toString(), QString::fromUtf8(error));
  }
}

// ---- Whole login replies ----------------------------------------------------------

TEST(LoginReplies, ReadCodeMsgAndAnObjectData) {
  // The result is nested: data is read by the user record's own reader, so its rules apply here
  // too, including the required list.
  const auto email = RespEmailLogin::fromJson(
      j(R"({"code": "0", "msg": "成功", "data": {"list": [], "userId": 3, "token": "x"}})"));
  ASSERT_TRUE(email.ok()) << email.error().toString().toStdString();
  EXPECT_EQ(email->code, QStringLiteral("0"));
  EXPECT_EQ(email->msg, QStringLiteral("成功"));
  EXPECT_EQ(email->data.userId, 3);
  const ordered_json written = email->toJson();
  // The size is asserted before the iterators are used, since moving to the second key needs at
  // least two. The order is then checked as code, msg and, by elimination, data.
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written.begin().key(), "code");
  EXPECT_EQ((++written.begin()).key(), "msg");
  // Reading the written data again and writing it once more must change nothing. This holds for
  // the fixture because it has no futures user id, the one key whose spelling differs between
  // reader and writer.
  EXPECT_EQ(written["data"], MobileLoginInfo::fromJson(written["data"])->toJson());
  EXPECT_EQ(written["data"]["userId"], 3);

  // An empty object is enough for the account reply, since that record has no required key. code
  // and msg stay unset when absent and are written as null.
  const auto account = RespAccountLogin::fromJson(j(R"({"data": {}})"));
  ASSERT_TRUE(account.ok()) << account.error().toString().toStdString();
  EXPECT_FALSE(account->code.has_value());
  EXPECT_FALSE(account->msg.has_value());
  // Comparing with a default-constructed record covers its fields in one step: reading {} sets
  // nothing.
  EXPECT_EQ(account->data, AccountLoginInfo{});
  EXPECT_EQ(account->toJson().dump(),
            R"({"code":null,"msg":null,"data":{"token":null,"type":null,"futuresUserId":null,"accountNo":null,)"
            R"("followNo":null,"accountCate":null,"applyId":null,"expireRemind":null,"expireDate":null}})");
}

TEST(LoginReplies, FailWithoutAnObjectDataOrWithANumericCode) {
  // The first four cases fail on data: absent, null, an array or a text. The last two have a
  // readable data object, so the failure must come from code or msg. A numeric code is refused
  // here, although the fund replies accept one.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"code": "0", "msg": ""})", "data: required key is absent"},
      {R"({"code": "0", "msg": "", "data": null})", "data: required value is null"},
      {R"({"code": "0", "msg": "", "data": []})", "data: expected an object, got an array"},
      {R"({"code": "0", "msg": "", "data": "ok"})", "data: expected an object, got string \"ok\""},
      {R"({"code": 0, "msg": "", "data": {"list": []}})", "code: expected text, got number 0"},
      {R"({"code": "0", "msg": 1, "data": {"list": []}})", "msg: expected text, got number 1"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    const auto email = RespEmailLogin::fromJson(j(text));
    ASSERT_FALSE(email.ok());
    EXPECT_EQ(email.error().toString(), QString::fromUtf8(error));
  }
  // The e-mail reply also needs the user's account list.
  const auto noList = RespEmailLogin::fromJson(j(R"({"code": "0", "data": {"userId": 1}})"));
  ASSERT_FALSE(noList.ok());
  EXPECT_EQ(noList.error().toString(), QStringLiteral("data.list: required key is absent"));
}

TEST(AccountLoginInfo, ReadsItsKeysStrictly) {
  // In this record futuresUserId is the spelling that is read, unlike in the user record.
  // expireDate comes first in the input and last in the output, which shows that the writer's
  // order is its own.
  const auto r = AccountLoginInfo::fromJson(
      j(R"({"expireDate": "2025-06-30", "token": "t", "type": 3, "futuresUserId": 9, "accountNo": "88001234",
            "followNo": 1, "accountCate": 2, "applyId": 41, "expireRemind": 1})"));
  ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
  EXPECT_EQ(r->toJson().dump(),
            R"({"token":"t","type":3,"futuresUserId":9,"accountNo":"88001234","followNo":1,"accountCate":2,)"
            R"("applyId":41,"expireRemind":1,"expireDate":"2025-06-30"})");

  // Each text holds a single key. As the other keys may be absent, the failure can only come from
  // that key's kind, such as 1.5 where a whole number is needed.
  for (const char* text : {R"({"type": "3"})", R"({"accountNo": 88001234})", R"({"expireRemind": 1.5})",
                           R"({"expireDate": 20250630})", R"({"applyId": "41"})"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(AccountLoginInfo::fromJson(j(text)).ok());
  }
}

// ---- VersionResultData ------------------------------------------------------

TEST(VersionResultData, DefaultsForAbsentOrNullKeys) {
  // An empty object and one full of nulls must read alike. Both flags are texts, so "no new
  // version" is "0" and not a number or a boolean, and code comparing them has to compare with
  // text.
  for (const char* text : {"{}", R"({"hasNewVersion": null, "versionName": null, "versionNo": null,
                                     "forceUpdate": null, "url": null})"}) {
    SCOPED_TRACE(text);
    const auto r = VersionResultData::fromJson(j(text));
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    EXPECT_EQ(r->hasNewVersion, QStringLiteral("0"));
    EXPECT_EQ(r->versionName, QString());
    EXPECT_EQ(r->versionNo, 0);
    EXPECT_EQ(r->forceUpdate, QStringLiteral("0"));
    EXPECT_EQ(r->url, QString());
    // Nothing in this record is written as null: the defaults go out as real values, so an absent
    // key comes back as a present one after writing.
    EXPECT_EQ(r->toJson().dump(),
              R"({"hasNewVersion":"0","versionName":"","versionNo":0,"forceUpdate":"0","url":""})");
  }
  // Every key has a value other than its default, in shuffled order, so a skipped key or an order
  // copied from the input would show in the dump.
  const auto full = VersionResultData::fromJson(j(
      R"({"url": "http://127.0.0.1/u.zip", "forceUpdate": "1", "versionNo": 10003, "versionName": "1.0.3",
          "hasNewVersion": "1"})"));
  ASSERT_TRUE(full.ok());
  EXPECT_EQ(full->toJson().dump(),
            R"({"hasNewVersion":"1","versionName":"1.0.3","versionNo":10003,"forceUpdate":"1",)"
            R"("url":"http://127.0.0.1/u.zip"})");
}

TEST(VersionResultData, APresentKeyOfAnotherKindFails) {
  // A default replaces a missing value, not a wrong one. hasNewVersion sent as 1 or true fails the
  // read instead of counting as "1", and a versionNo of 10003.5 fails instead of being cut to
  // 10003.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"hasNewVersion": 1})", "hasNewVersion: expected text, got number 1"},
      {R"({"hasNewVersion": true})", "hasNewVersion: expected text, got boolean true"},
      {R"({"versionName": 103})", "versionName: expected text, got number 103"},
      {R"({"versionNo": "10003"})", "versionNo: expected a whole number, got string \"10003\""},
      {R"({"versionNo": 10003.5})", "versionNo: expected a whole number, got number 10003.5"},
      {R"({"forceUpdate": 0})", "forceUpdate: expected text, got number 0"},
      {R"({"url": ["x"]})", "url: expected text, got an array"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    const auto r = VersionResultData::fromJson(j(text));
    // The result must be a failure before its error is read, and stopping here keeps the message
    // check from running on a successful read.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().toString(), QString::fromUtf8(error));
  }
}

}  // namespace
