// The region reply of the card form reads the same whether it arrives as a
// JSON object or as JSON text inside the body; text that is no JSON fails.
#include <gtest/gtest.h>

#include "platform/translations.h"
#include "services/api/api_test_support.h"
#include "services/api/bank_card_api.h"

namespace {

using namespace api_testing;

// Feeds the region query four canned bodies from the fake business server and checks which
// callback answers and with what. The body is either a JSON object or a JSON string whose content
// is parsed a second time, so a refusal packed as text must still surface its own message.
class BankCardRegionsTest : public ApiTest {};

TEST_F(BankCardRegionsTest, AReplyThatArrivesAsTextIsDecodedFirst) {
  const std::string reply = R"({"code":"0","msg":"ok","data":[{"label":"广东省","value":44,"children":[]}]})";
  const std::string failing = R"({"code":"1","msg":"no such country","data":null})";
  const struct {
    const char* name;
    // A body made with dump() is one quoted JSON string, so "gateway busy" is itself valid JSON
    // and fails when its content is parsed.
    std::string body;
    bool ok;
    QString failure;
  } cases[] = {
      {"object", reply, true, {}},
      {"text", Json::ordered_json(reply).dump(), true, {}},
      {"failing text", Json::ordered_json(failing).dump(), false, QStringLiteral("no such country")},
      {"text that is no JSON", Json::ordered_json("gateway busy").dump(), false, translate(QStringLiteral("服务器返回的数据无法读取"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    business_.reply(QStringLiteral("/Customer/user/queryAreaList"), QByteArray::fromStdString(c.body));
    std::optional<Json::ordered_json> data;
    std::optional<QString> failure;
    BankCardApi::getProvinceCityList(
        &screen_, ReqProvinceCity{QStringLiteral("86")}, [&](const Json::ordered_json& d) { data = d; },
        [&](const QString& msg) { failure = msg; });
    // Waiting for either callback lets a wrong answer fail the assertions below at once instead of
    // running into the wait's limit.
    ASSERT_TRUE(testing_support::waitUntil([&] { return data.has_value() || failure.has_value(); }));
    if (c.ok) {
      ASSERT_TRUE(data.has_value());
      EXPECT_EQ((*data)[0]["value"], 44);
    } else {
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(*failure, c.failure);
    }
  }
}

}  // namespace
