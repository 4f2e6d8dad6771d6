// VersionApi: the constants, the success test and the server's version word.
#include "support/sandbox_api_fixture.h"
#include "services/api/version_api.h"
#include "services/bean/version_result_data.h"

namespace {

using api_testing::ApiSandboxTest;
using api_testing::Json;
using api_testing::shapeOf;
using api_testing::withEnvelope;

// The same path both sets the faults and looks up the recorded request, so the two cannot drift
// apart.
const QString kVersion = QStringLiteral("FinanceAppAPI/version/queryAppVersion");

TEST(VersionApiConstants, BuildNumberHasOneSourceAndTheSuccessTestIsTheReplies) {
  EXPECT_EQ(VersionApi::getCurBuildVersion(), QStringLiteral("10002"));
  // The build number is read in three places, here, in HttpManager and in the envelope's
  // `versionNo`. When it is raised, all of them have to move together, along with the literals in
  // these tests.
  EXPECT_EQ(VersionApi::getCurBuildVersion(), HttpManager::curBuildVersion());
  EXPECT_EQ(HttpManager::envelope()["versionNo"], "10002");
  EXPECT_EQ(VersionApi::getVersion(), QStringLiteral("1.0.2"));

  // The test accepts the text "0" or the integer 0. Text is compared and not parsed, so "00"
  // fails; 0.0 is a floating-point value and fails too, and a missing code does not count as
  // success. All six texts must still read as a BaseResponse.
  const std::pair<const char*, bool> cases[] = {
      {R"({"code":"0"})", true},  {R"({"code":0})", true},    {R"({"code":"00"})", false},
      {R"({"msg":"x"})", false},  {R"({"code":"1"})", false}, {R"({"code":0.0})", false},
  };
  for (const auto& [text, ok] : cases) {
    SCOPED_TRACE(text);
    const auto response = baseResponseFromJson(text);
    ASSERT_TRUE(response.ok());
    EXPECT_EQ(VersionApi::isBusinessOK(*response), ok);
  }
}

class VersionApiTest : public ApiSandboxTest {};

TEST_F(VersionApiTest, VersionQuerySendsTheEnvelopeAndHandsOverData) {
  std::optional<Json> data;
  VersionApi::getVersionConfigure(&context_, [&](const Json& d) { data = d; });
  EXPECT_FALSE(loadingShown()) << "no indicator unless asked";
  // Without an indicator the test waits on the data itself; the second query shows one and waits
  // with `answered()` like the other calls.
  ASSERT_TRUE(testing_support::waitUntil([&] { return data.has_value(); }, 30000));
  const auto version = VersionResultData::fromJson(*data);
  ASSERT_TRUE(version.ok()) << version.error().toString().toStdString();
  EXPECT_GT(version->versionNo, 0);
  EXPECT_TRUE(version->hasNewVersion == QStringLiteral("0") || version->hasNewVersion == QStringLiteral("1"));

  const Json body = lastRequest(kVersion)["json"];
  EXPECT_EQ(shapeOf(body), withEnvelope(""));
  EXPECT_EQ(body["versionNo"], "10002");

  // The value from the first query has to go, or the last check would pass even if the second
  // query handed over nothing.
  data.reset();
  VersionApi::getVersionConfigure(&context_, [&](const Json& d) { data = d; }, true);
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  EXPECT_TRUE(data.has_value());
}

TEST_F(VersionApiTest, AFailedVersionQueryCallsNothing) {
  fault(kVersion, Json{{"code", "1"}, {"msg", "维护中"}});
  VersionApi::getVersionConfigure(&context_, [](const Json&) { ADD_FAILURE(); }, true);
  ASSERT_TRUE(answered());

  // The first fault is a well-formed refusal, this one an HTTP error status. Neither may reach the
  // callback, and no failure callback exists that could tell them apart.
  fault(kVersion, Json{{"httpStatus", 502}});
  VersionApi::getVersionConfigure(&context_, [](const Json&) { ADD_FAILURE(); }, true);
  ASSERT_TRUE(answered());
}

}  // namespace
