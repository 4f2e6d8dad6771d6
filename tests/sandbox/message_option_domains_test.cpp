// The message centre, statements and option desk over HTTP: they need a
// session, answer in the caller's language, and come back seeded after a
// reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::HttpReply;
using sandbox_test::Json;
using testing_support::SandboxProcess;

class SandboxMessageAndOptionDomains : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session_.token.isEmpty());
  }
  HttpReply call(const char* path, const Json& fields = Json::object(), const Envelope* as = nullptr) {
    return http_.post(sandbox_.businessUrl(), QString::fromLatin1(path), fields, as ? *as : session_);
  }
  Json ownedOptions() { return http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/options/owned")).json; }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  Envelope session_;
};

TEST_F(SandboxMessageAndOptionDomains, EveryPathNeedsASession) {
  const Envelope nobody;
  for (const char* path :
       {"FinanceAppAPI/sysnotice/query", "FinanceAppAPI/sysnotice/update", "FinanceAppAPI/trade/querysettlement",
        "FinanceAppAPI/trade/sendBill", "FinanceAppAPI/trade/getUsersOption", "FinanceAppAPI/trade/getEndUsersOption",
        "FinanceAppAPI/trade/getUsersOptionInfo", "FinanceAppAPI/option/optionQueryPrice",
        "FinanceAppAPI/option/optionQueryQueryPrice", "FinanceAppAPI/option/optionQueryQueryPriceItem",
        "FinanceAppAPI/option/optionCreateOrder", "FinanceAppAPI/option/optionUpdateOrder",
        "FinanceAppAPI/option/optionRevokeOrder", "FinanceAppAPI/option/optionQueryOrder",
        "FinanceAppAPI/option/optionQueryOrderInfo", "FinanceAppAPI/option/addOptionFile",
        "FinanceAppAPI/upload/uploadFile", "FinanceAppAPI/option/queryPiceImport"}) {
    EXPECT_EQ(call(path, Json::object(), &nobody).json["code"], "000003") << path;
  }
}

TEST_F(SandboxMessageAndOptionDomains, RefusalsSpeakTheCallersLanguage) {
  Envelope english = session_;
  english.lang = QStringLiteral("en");
  EXPECT_EQ(call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", 1}}, &english).json["msg"], "No such order");
  EXPECT_EQ(call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", 1}}).json["msg"], "订单不存在");
}

TEST_F(SandboxMessageAndOptionDomains, AResetBringsTheSeededStateBack) {
  const Json messages = call("FinanceAppAPI/sysnotice/query", Json{{"start", 0}, {"size", 100}, {"state", 0}}).json;
  ASSERT_EQ(messages["data"].size(), 5u);
  const Json options = ownedOptions();
  const qint64 order = options["orders"][0].get<qint64>();
  ASSERT_EQ(call("FinanceAppAPI/sysnotice/update",
                 Json{{"id", std::to_string(messages["data"][0]["id"].get<qint64>())}, {"state", 2}})
                .json["code"],
            "0");
  ASSERT_EQ(call("FinanceAppAPI/option/optionRevokeOrder", Json{{"id", order}}).json["code"], "0");

  ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object()).json["ok"]);
  session_ = sandbox_test::signInDemo(http_, sandbox_);
  const Json again = call("FinanceAppAPI/sysnotice/query", Json{{"start", 0}, {"size", 100}, {"state", 0}}).json["data"];
  ASSERT_EQ(again.size(), messages["data"].size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i]["id"], messages["data"][i]["id"]);
    EXPECT_EQ(again[i]["isRead"], messages["data"][i]["isRead"]);
  }
  EXPECT_EQ(ownedOptions(), options);
  const Json detail = call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json;
  EXPECT_EQ(detail["data"]["canUpdate"], 1);
}

TEST_F(SandboxMessageAndOptionDomains, OptionOrdersAndChangesTakeOnlyAPositiveLimitPrice) {
  const Json owned = ownedOptions();
  // The replied enquiry's first quote, the position in force, the open order.
  const Json quote = call("FinanceAppAPI/option/optionQueryQueryPriceItem",
                          Json{{"uids", owned["enquiries"][0]["uids"]}, {"start", 0}, {"size", 10}})
                         .json["data"][0];
  ASSERT_TRUE(quote.is_object());
  qint64 inForce = 0;
  for (const Json& id : owned["positions"])
    if (call("FinanceAppAPI/trade/getUsersOptionInfo", Json{{"id", id}}).json["data"]["status"] == 2) inForce = id.get<qint64>();
  ASSERT_NE(inForce, 0);
  const qint64 order = owned["orders"][0].get<qint64>();
  const Json placed = call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json["data"];
  ASSERT_EQ(placed["canUpdate"], 1);

  const auto open = [&](const std::string& price) {
    return call("FinanceAppAPI/option/optionCreateOrder",
                Json{{"userid", session_.uid}, {"orderTime", nullptr}, {"principal", "1000000"}, {"orderType", 1},
                     {"orderPrice", price}, {"priceType", 1}, {"frozenFee", "5000.0"}, {"inquiryItemUid", quote["uids"]},
                     {"commodityId", quote["stockId"]}, {"id", nullptr}, {"cny", "HKD"}, {"optionRate", quote["optionRate"]},
                     {"principalEn", "1000000"}, {"ykMoney", nullptr}})
        .json;
  };
  const auto exercise = [&](const std::string& price) {
    return call("FinanceAppAPI/option/optionCreateOrder",
                Json{{"userid", session_.uid}, {"orderTime", nullptr}, {"principal", "100000"}, {"orderType", 2},
                     {"orderPrice", price}, {"priceType", 1}, {"frozenFee", nullptr}, {"inquiryItemUid", nullptr},
                     {"commodityId", nullptr}, {"id", inForce}, {"cny", "HKD"}, {"optionRate", nullptr},
                     {"principalEn", nullptr}, {"ykMoney", "--"}})
        .json;
  };
  const auto change = [&](const std::string& price) {
    return call("FinanceAppAPI/option/optionUpdateOrder",
                Json{{"id", order}, {"principal", "1000000"}, {"orderPrice", price}, {"priceType", 1},
                     {"orderTime", nullptr}, {"frozenFee", "5000.0"}, {"exerciseIncome", nullptr}})
        .json;
  };
  const std::pair<const char*, std::function<Json(const std::string&)>> requests[] = {
      {"open order", open}, {"exercise order", exercise}, {"order change", change}};
  for (const auto& [name, send] : requests) {
    for (const char* price : {"-5", "abc", "1e308", "0", "0.00", "12.555", "nan", "inf", "+12.5", "12.5.0"}) {
      SCOPED_TRACE(std::string(name) + " at \"" + price + "\"");
      const Json refused = send(price);
      EXPECT_EQ(refused["code"], "1");
      EXPECT_EQ(refused["msg"], "请输入正确的价格");
    }
  }
  // Nothing of the refusals stuck: no new order, the order keeps its terms,
  // the position stays in force.
  EXPECT_EQ(ownedOptions()["orders"], owned["orders"]);
  EXPECT_EQ(call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json["data"], placed);
  EXPECT_EQ(call("FinanceAppAPI/trade/getUsersOptionInfo", Json{{"id", inForce}}).json["data"]["status"], 2);

  for (const auto& [name, send] : requests) {
    SCOPED_TRACE(name);
    const Json taken = send("12.5");
    EXPECT_EQ(taken["code"], "0") << taken["msg"];
  }
  EXPECT_EQ(call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json["data"]["orderPrice"], "12.5");
}

}  // namespace

namespace {

TEST_F(SandboxMessageAndOptionDomains, NoticesOfAnotherUserAreNeitherReadNorDeleted) {
  // Messages added for someone else, and the demo user's own.
  const Json theirs = http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/messages/add"),
                                    Json{{"userId", 424242}, {"title", "别人的"}, {"html", "<p>x</p>"}})
                          .json;
  ASSERT_TRUE(theirs["ok"].get<bool>()) << theirs.dump();
  const qint64 other = theirs["ids"][0].get<qint64>();
  const Json mine = call("FinanceAppAPI/sysnotice/query", Json{{"start", 0}, {"size", 100}, {"state", 0}}).json["data"];
  ASSERT_EQ(mine.size(), 5u);
  const std::string own = std::to_string(mine[0]["id"].get<qint64>());
  for (int state : {1, 2}) {
    for (const std::string& ids : {std::to_string(other), own + "," + std::to_string(other)}) {
      const Json reply = call("FinanceAppAPI/sysnotice/update", Json{{"id", ids}, {"state", state}}).json;
      EXPECT_NE(reply["code"], "0") << ids;
      EXPECT_EQ(reply["msg"], "消息不存在") << ids;
    }
  }
  // Nothing of the demo user's changed either.
  EXPECT_EQ(call("FinanceAppAPI/sysnotice/query", Json{{"start", 0}, {"size", 100}, {"state", 0}}).json["data"], mine);
  const Json owned = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/messages/owned"),
                               QUrlQuery{{QStringLiteral("userId"), QStringLiteral("424242")}})
                         .json;
  EXPECT_EQ(owned["ids"][0], other);
  EXPECT_EQ(owned["ids"].size(), 6u);  // above the five every user finds
}

TEST_F(SandboxMessageAndOptionDomains, TheOfferedVersionIsATestControl) {
  const auto offer = [&] {
    return call("FinanceAppAPI/version/queryAppVersion", Json{{"versionNo", 20004}}).json["data"];
  };
  EXPECT_EQ(offer()["hasNewVersion"], "0");
  ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/version/offer"),
                            Json{{"versionNo", 99999}, {"versionName", "9.9.9"}, {"forceUpdate", "1"}, {"url", "u"}})
                  .json["ok"]
                  .get<bool>());
  const Json data = offer();
  EXPECT_EQ(data["hasNewVersion"], "1");
  EXPECT_EQ(data["versionName"], "9.9.9");
  EXPECT_EQ(data["forceUpdate"], "1");
  EXPECT_EQ(data["url"], "u");
  ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object()).json["ok"]);
  EXPECT_EQ(offer()["hasNewVersion"], "0");
}

}  // namespace
