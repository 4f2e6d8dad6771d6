// CommonApi and LoadInitApi against a fake business server.
#include "services/api/common_api.h"

#include <gtest/gtest.h>

#include "services/api/api_test_support.h"
#include "services/api/load_init_api.h"

namespace {

using namespace api_testing;

// Exercises two APIs against the fake business server: the email code request, a POST with the
// shared envelope that answers through a success or a failure callback, and the option lists, a
// plain GET with just a success callback whose outcome also goes to the log. Because a failed or
// empty list calls nothing back, those cases wait on the log or use drain(). Pointing the business
// base URL at a refusing address produces the transport failures.
class CommonApiTest : public ApiTest {};

TEST_F(CommonApiTest, TheEmailCodeRequestCarriesTheAddressAndTheEnvelope) {
  business_.reply(QStringLiteral("/FinanceAppAPI/user/sendMessage"), R"({"code":"0","msg":"已发送","data":null})");
  std::optional<BaseResponse> got;
  CommonApi::sendEmailCaptcha(
      &screen_, QStringLiteral("client@example.com"), [&](const BaseResponse& r) { got = r; },
      [](const BaseResponse&) { ADD_FAILURE(); });
  ASSERT_TRUE(testing_support::waitUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->msg, QStringLiteral("已发送"));

  const SeenRequest& request = business_.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  const Json::ordered_json sent = body(request);
  QStringList keys;
  // ordered_json keeps the order of the body, so the comparison fixes the order of the keys too:
  // the call's own email first, then the envelope.
  for (auto it = sent.begin(); it != sent.end(); ++it) keys << QString::fromStdString(it.key());
  EXPECT_EQ(keys, QStringList({"email", "marketNo", "versionNo", "token", "uid", "lang"}));
  EXPECT_EQ(sent["email"], "client@example.com");
  EXPECT_EQ(sent["versionNo"], "10002");
}

TEST_F(CommonApiTest, TheEmailCodeFailsWithTheServersMessageOrTheTransportCode) {
  business_.reply(QStringLiteral("/FinanceAppAPI/user/sendMessage"), R"({"code":"2001","msg":"邮箱格式错误"})");
  std::optional<BaseResponse> failed;
  CommonApi::sendEmailCaptcha(
      &screen_, QStringLiteral("x"), [](const BaseResponse&) { ADD_FAILURE(); },
      [&](const BaseResponse& r) { failed = r; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return failed.has_value(); }));
  EXPECT_EQ(failed->code, QStringLiteral("2001"));
  EXPECT_EQ(failed->msg, QStringLiteral("邮箱格式错误"));

  ServerEndpoints::current().businessApiBaseUrl = refusingBaseUrl();
  // The refusal from the first call is still stored; without the reset the wait would end at once
  // on the old value.
  failed.reset();
  CommonApi::sendEmailCaptcha(
      &screen_, QStringLiteral("x"), [](const BaseResponse&) { ADD_FAILURE(); },
      [&](const BaseResponse& r) { failed = r; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return failed.has_value(); }));
  EXPECT_EQ(failed->code, QStringLiteral("999999"));
}

TEST_F(CommonApiTest, OptionListsAreTheNestedObjectLoggedBeforeTheCallback) {
  // code is the number 0 here, where other replies send it as text, and id is written 86.0 yet
  // must compare equal to 86.
  business_.reply(QStringLiteral("/Customer/openaccount/v1/loadSelectList"),
                  R"({"code":0,"msg":"","data":{"data":{"banktype":[],"countrytype":[{"id":86.0,"name":"中国",
                      "en_name":"China","parent_area_id":0,"area_code":"CN","country_code":"86"}]}}})");
  std::optional<Json::ordered_json> lists;
  QStringList logAtCallback;
  LoadInitApi::getLoadConfigInfo(&screen_, [&](const Json::ordered_json& object) {
    // The log is copied inside the callback, which proves the line was written before the caller
    // got the lists; reading it after the wait could not show the order.
    logAtCallback = logLines();
    lists = object;
  });
  ASSERT_TRUE(testing_support::waitUntil([&] { return lists.has_value(); }));
  EXPECT_EQ(logAtCallback, QStringList{QStringLiteral("获取配置成功")});
  auto config = LoadInitConfig::fromJson(*lists);
  ASSERT_TRUE(config.ok());
  EXPECT_TRUE(config->banktype.isEmpty());
  EXPECT_EQ(config->countrytype.at(0).id, 86);

  // A GET on the business base, without envelope.
  const SeenRequest& request = business_.requests().at(0);
  EXPECT_EQ(request.method, "GET");
  EXPECT_TRUE(request.query.isEmpty());
  EXPECT_TRUE(quotes_.requests().isEmpty());
}

TEST_F(CommonApiTest, OptionListFailuresLogOrStaySilent) {
  bool called = false;
  auto onLists = [&](const Json::ordered_json&) { called = true; };

  // Nothing under data.data: no callback and no line.
  for (const QByteArray& reply : {QByteArray(R"({"code":"0","msg":"","data":{"banktype":[]}})"),
                                  QByteArray(R"({"code":"0","msg":"","data":{"data":[]}})"),
                                  QByteArray(R"({"code":"0","msg":"","data":null})")}) {
    business_.reply(QStringLiteral("/Customer/openaccount/v1/loadSelectList"), reply);
    LoadInitApi::getLoadConfigInfo(&screen_, onLists);
    // A silent reply leaves nothing to wait for. The count is taken anew each round, because
    // earlier rounds and drain() itself have already sent requests to this server.
    drain(business_, business_.requests().size() + 1);
    EXPECT_FALSE(called) << reply.toStdString();
    EXPECT_TRUE(logLines().isEmpty()) << reply.toStdString();
  }

  business_.reply(QStringLiteral("/Customer/openaccount/v1/loadSelectList"), R"({"code":"500","msg":"x"})");
  LoadInitApi::getLoadConfigInfo(&screen_, onLists);
  // The caller gets no callback for a failure, so the test waits for the log line instead.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !logLines().isEmpty(); }));
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("获取配置失败")});

  ServerEndpoints::current().businessApiBaseUrl = refusingBaseUrl();
  LoadInitApi::getLoadConfigInfo(&screen_, onLists);
  // The line from the code 500 case stays in the log, so the second failure is the one that makes
  // it two.
  ASSERT_TRUE(testing_support::waitUntil([&] { return logLines().size() == 2; }));
  EXPECT_EQ(logLines().last(), QStringLiteral("获取配置失败"));
  EXPECT_FALSE(called);
}

}  // namespace
