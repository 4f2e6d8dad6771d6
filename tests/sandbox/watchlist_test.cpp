// The watchlist of the signed-in user and the quote subscription level.
#include <gtest/gtest.h>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::HttpReply;
using sandbox_test::Json;
using sandbox_test::keysOf;
using testing_support::SandboxProcess;

// The fixture is built anew for each test, with its own sandbox process object and sign-in, so
// what one test adds to the watchlist does not reach the next. A failed start or an empty token
// ends the test in SetUp.
class SandboxWatchlist : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session_.token.isEmpty());
  }
  // Sends session_ as it stands at the moment of the call, so a test that changes the token
  // changes what every later call presents.
  HttpReply call(const char* path, const Json& fields = Json::object()) {
    return http_.post(sandbox_.businessUrl(), QString::fromLatin1(path), fields, session_);
  }
  // Reads the first group of the answer, the only one the record has. An answer without data gives
  // null here, which a loop walks zero times.
  Json items() { return call("FinanceAppAPI/trade/queryUserOptionalCommodity").json["data"][0]["list"]; }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  Envelope session_;
};

TEST_F(SandboxWatchlist, ListFollowsTheWatchlistRecord) {
  const HttpReply reply = call("FinanceAppAPI/trade/queryUserOptionalCommodity");
  EXPECT_EQ(keysOf(reply.json), (std::vector<std::string>{"code", "data", "msg"}));
  ASSERT_EQ(reply.json["data"].size(), 1u);
  EXPECT_EQ(reply.json["data"][0]["type"], 3);
  const Json& list = reply.json["data"][0]["list"];
  ASSERT_FALSE(list.empty()) << "the demo user starts with a watchlist";
  for (const Json& item : list) {
    // Vectors compare in order, so this pins the sequence of the fields as well as their names.
    EXPECT_EQ(keysOf(item), (std::vector<std::string>{"id", "name", "code", "innerCode", "marketNo", "type", "lastPrice",
                                                      "closePrice", "riseNum", "risePercent", "state", "modifyTime",
                                                      "stockType"}));
    // closePrice must arrive as an integer, while lastPrice and the two rise figures may be
    // integers or fractions.
    for (const char* integer : {"id", "type", "closePrice", "state", "modifyTime", "stockType"})
      EXPECT_TRUE(item[integer].is_number_integer()) << integer << " " << item.dump();
    for (const char* number : {"lastPrice", "riseNum", "risePercent"}) EXPECT_TRUE(item[number].is_number()) << number;
  }
}

TEST_F(SandboxWatchlist, AddTestAndDeleteOneInstrument) {
  const Json list = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/index")).json;
  const Json& stock = list["data"][2]["stockList"][10];
  // The id goes out as text, though the stock list gives it as a number.
  const Json ref{{"types", 3}, {"id", std::to_string(stock["id"].get<qint64>())}};

  // The stock must not be on the demo user's starting watchlist, or the count below would prove
  // nothing about adding.
  EXPECT_EQ(call("FinanceAppAPI/trade/queryHaveAddOptionalCommodity", ref).json["data"], false);
  EXPECT_EQ(call("FinanceAppAPI/trade/addOptionalCommodity", ref).json.value("code", ""), "0");
  // A repeated add is answered with success too; only the count of entries shows that it changed
  // nothing.
  EXPECT_EQ(call("FinanceAppAPI/trade/addOptionalCommodity", ref).json.value("code", ""), "0");
  EXPECT_EQ(call("FinanceAppAPI/trade/queryHaveAddOptionalCommodity", ref).json["data"], true);
  int found = 0;
  // Each match adds 1. Both ids are compared as JSON values, so an id sent as text would not match
  // the number.
  for (const Json& item : items()) found += item["id"] == stock["id"];
  EXPECT_EQ(found, 1) << "adding twice keeps one entry";

  EXPECT_EQ(call("FinanceAppAPI/trade/deleteOptionalCommodity", ref).json.value("code", ""), "0");
  EXPECT_EQ(call("FinanceAppAPI/trade/queryHaveAddOptionalCommodity", ref).json["data"], false);

  // An id that belongs to no instrument is refused with a message, not silently accepted.
  const HttpReply unknown = call("FinanceAppAPI/trade/addOptionalCommodity", Json{{"types", 3}, {"id", "1"}});
  EXPECT_EQ(unknown.json.value("code", ""), "1");
  EXPECT_FALSE(unknown.json.value("msg", "").empty());
}

TEST_F(SandboxWatchlist, SubscriptionLevelAndSessionGuard) {
  const HttpReply level = call("FinanceAppAPI/user/queryUserSub");
  EXPECT_EQ(keysOf(level.json), (std::vector<std::string>{"code", "data", "msg"}));
  EXPECT_EQ(keysOf(level.json["data"]), (std::vector<std::string>{"userType", "open"}));
  EXPECT_TRUE(level.json["data"]["open"].is_number_integer());

  // Only the token changes; the rest of the envelope stays that of the signed-in user. All three
  // paths must then give the session code, whether they read or write.
  session_.token = QStringLiteral("stale");
  for (const char* path : {"FinanceAppAPI/user/queryUserSub", "FinanceAppAPI/trade/queryUserOptionalCommodity",
                           "FinanceAppAPI/trade/addOptionalCommodity"})
    EXPECT_EQ(call(path, Json{{"types", 3}, {"id", "100001"}}).json.value("code", ""), "000003") << path;
}

}  // namespace
