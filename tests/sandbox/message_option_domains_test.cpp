// The message centre, statements and option desk over HTTP: they need a
// session, answer in the caller's language, and come back seeded after a
// reset.
#include <gtest/gtest.h>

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

}  // namespace
