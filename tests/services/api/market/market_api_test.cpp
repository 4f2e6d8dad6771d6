// MarketApi against fake servers: paths, bases, queries and bodies, the
// start-up log lines and their order against the callbacks, and what each
// kind of failure calls.
#include "platform/translations.h"
#include "services/api/market_api.h"

#include <gtest/gtest.h>

#include "services/api/api_test_support.h"
#include "services/api/load_init_api.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

using namespace api_testing;

// The code is the number 0 here, as the tick record requires. The second row carries only a
// contract number, so the test also covers rows whose other fields are absent.
const QByteArray kTickReply = R"({"code":0,"msg":"","count":2,"data":[
  {"ContractNo1":"600001_XSHG","QLastPrice":10.5,"QBidQty":[100]},{"ContractNo1":"600002_XSHG"}]})";
// A refusal in the usual form: a text code other than "0", a message and null data. Tests compare
// the message to see that it is passed on unchanged.
const QByteArray kFailure = R"({"code":"1","msg":"行情维护中","data":null})";

class MarketApiTest : public ApiTest {};

TEST_F(MarketApiTest, TicksAreAskedOnTheMarketDataBaseWithTheQuoteFlag) {
  quotes_.reply(QStringLiteral("/HqQueryApi/GetTick"), kTickReply);
  // Never stored: delayed (0); stored false: real-time (1); stored true: delayed.
  const std::optional<bool> stored[] = {std::nullopt, false, true};
  // The sent flag runs against the stored one: "1" asks for real-time quotes although the
  // preference that leads to it is false. Having nothing stored counts as delayed, the same as
  // true.
  const char* expected[] = {"0", "1", "0"};
  QList<RespStockTick> got;
  for (int i = 0; i < 3; ++i) {
    // The round without a stored value has to come first, because a value written in one round
    // stays for the next and nothing in the loop removes it.
    if (stored[i]) SharedPrefs::set(PrefKeys::isDelayMarket, *stored[i]);
    MarketApi::getStockTick(
        &screen_, QStringLiteral("600001_XSHG,600002_XSHG,"), 2, [&](const RespStockTick& r) { got << r; },
        [](const BaseResponse&) { ADD_FAILURE() << "failure callback"; });
    // The results pile up in one list, so round i is complete when the list holds i + 1 entries.
    // The matching request is then number i on the server, as each round sends one.
    ASSERT_TRUE(testing_support::waitUntil([&] { return got.size() == i + 1; }));
    const SeenRequest& request = quotes_.requests().at(i);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, QStringLiteral("/HqQueryApi/GetTick"));
    // The keys are compared as a list, so their order in the query is fixed as well as their
    // names.
    EXPECT_EQ(request.queryKeys(), QStringList({"businType", "contractNo", "tickType", "isDelay"}));
    EXPECT_EQ(request.queryValue("businType"), QStringLiteral("2"));
    // The trailing comma of the caller's contract list is sent as given and neither trimmed nor
    // completed.
    EXPECT_EQ(request.queryValue("contractNo"), QStringLiteral("600001_XSHG,600002_XSHG,"));
    EXPECT_EQ(request.queryValue("tickType"), QStringLiteral("1"));
    EXPECT_EQ(request.queryValue("isDelay").toStdString(), expected[i]) << i;
  }
  // This shows the choice of base: the quotes server answered all three rounds and the business
  // server saw no request.
  EXPECT_TRUE(business_.requests().isEmpty());
  ASSERT_EQ(got[0].data.size(), 2);
  EXPECT_EQ(got[0].data[0].QBidQty, QList<qint64>{100});
}

TEST_F(MarketApiTest, KLineAndIntradayQueriesAreTheCallersRecords) {
  quotes_.reply(QStringLiteral("/HqQueryApi/GetCurrentKline"),
                R"({"code":0,"msg":"","data":[{"strkline":"bar1"},{"strkline":"bar2"}]})");
  quotes_.reply(QStringLiteral("/HqQueryApi/GetCurrentFenShi"), R"({"code":"0","msg":"","data":[{"strkline":"day"}]})");
  ReqStockKLine kline;
  kline.businType = 5;
  kline.contractNo = QStringLiteral("00700_XHKG");
  kline.klineType = 24;
  kline.limit = 200;
  // Nothing is stored in this test, so `isDelay()` yields 0, and the query below is expected to
  // carry "0".
  kline.isDelay = MarketApi::isDelay();
  ReqStockMinute minute;
  minute.businType = 6;
  minute.contractNo = QStringLiteral("AAPL_XNAS");
  // This is deliberately not what the preference would give. The 1 has to arrive unchanged, which
  // shows that the caller's record decides and is not overwritten.
  minute.isDelay = 1;

  std::optional<RespStockKLine> bars;
  std::optional<RespStockMinute> points;
  MarketApi::getKLineData(&screen_, kline, [&](const RespStockKLine& r) { bars = r; }, {});
  MarketApi::getMinuteData(&screen_, minute, [&](const RespStockMinute& r) { points = r; }, {});
  // Both queries are under way at once and may finish in either order, so the wait is for both,
  // and the loop below picks requests by path and not by position.
  ASSERT_TRUE(testing_support::waitUntil([&] { return bars && points; }));
  // The server sent the number 0, while this record holds its code as text, so the read turns it
  // into "0". The tick record behaves differently and keeps a number.
  EXPECT_EQ(bars->code, QStringLiteral("0"));
  ASSERT_EQ(bars->data.size(), 2);
  EXPECT_EQ(points->data.at(0).strkline, QStringLiteral("day"));

  for (const SeenRequest& r : quotes_.requests()) {
    if (r.path == QStringLiteral("/HqQueryApi/GetCurrentKline")) {
      EXPECT_EQ(r.query, (QList<QPair<QString, QString>>{{"businType", "5"},
                                                         {"contractNo", "00700_XHKG"},
                                                         {"klineType", "24"},
                                                         {"limit", "200"},
                                                         {"isDelay", "0"}}));
    } else {
      EXPECT_EQ(r.query,
                (QList<QPair<QString, QString>>{{"businType", "6"}, {"contractNo", "AAPL_XNAS"}, {"isDelay", "1"}}));
    }
  }
}

TEST_F(MarketApiTest, QuoteFailuresReachTheFailureCallbackWithCodeAndMessage) {
  quotes_.reply(QStringLiteral("/HqQueryApi/GetCurrentKline"), kFailure);
  std::optional<BaseResponse> failed;
  // A default record is enough, because the fake server answers by path and does not look at the
  // query.
  MarketApi::getKLineData(
      &screen_, ReqStockKLine{}, [](const RespStockKLine&) { ADD_FAILURE(); },
      [&](const BaseResponse& r) { failed = r; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return failed.has_value(); }));
  EXPECT_EQ(failed->code, QStringLiteral("1"));
  EXPECT_EQ(failed->msg, QStringLiteral("行情维护中"));

  // Transport failure: nothing listens on the market-data base.
  ServerEndpoints::current().marketDataApiBaseUrl = refusingBaseUrl();
  // The first failure's result is cleared, or the wait below would end at once and the checks
  // would see the old code "1".
  failed.reset();
  MarketApi::getStockTick(
      &screen_, QStringLiteral("600001_XSHG"), 2, [](const RespStockTick&) { ADD_FAILURE(); },
      [&](const BaseResponse& r) { failed = r; }, true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return failed.has_value(); }));
  // With no server reply there is no server code to hand on, so the client supplies 999999.
  // Replies that cannot be read get the same code, and callers can treat both alike.
  EXPECT_EQ(failed->code, QStringLiteral("999999"));
  EXPECT_FALSE(failed->msg.isEmpty());
}

TEST_F(MarketApiTest, ATickReplyWithATextCodeOrAFractionalQuantityFailsAsUnreadable) {
  // The first reply is a success in all but type, since the tick record takes a numeric code only.
  // In the second, a single fractional quantity, 200.5 in a list of integers, makes the whole
  // reply fail instead of being rounded or skipped.
  for (const QByteArray& reply :
       {QByteArray(R"({"code":"0","msg":"","count":0,"data":[]})"),
        QByteArray(R"({"code":0,"msg":"","count":1,"data":[{"ContractNo1":"A","QBidQty":[100,200.5]}]})")}) {
    quotes_.reply(QStringLiteral("/HqQueryApi/GetTick"), reply);
    std::optional<BaseResponse> failure;
    MarketApi::getStockTick(
        &screen_, QStringLiteral("A"), 2, [&](const RespStockTick&) { ADD_FAILURE(); },
        [&](const BaseResponse& r) { failure = r; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return failure.has_value(); })) << reply.toStdString();
    EXPECT_EQ(failure->code, QStringLiteral("999999"));
    // The message goes through `translate` here as well, so the check holds in whichever language
    // is active.
    EXPECT_EQ(failure->msg, translate(QStringLiteral("服务器返回的数据无法读取")));
  }
}

TEST_F(MarketApiTest, MainIndexesLogBeforeTheCallbackOrLogTheFailure) {
  quotes_.reply(
      QStringLiteral("/HqQueryApi/GetMainIndexMsg"),
      R"({"code":0,"msg":"","data":{"indexInfos":[{"code":"000001_XSHG","lastPrice":3000,"changeValue":1,"changeRate":0.03}]}})");
  SharedPrefs::set(PrefKeys::isDelayMarket, false);
  // The log is copied inside the callback. Reading it after the wait would show that the line was
  // written, but not that it was written first.
  QStringList logAtCallback;
  std::optional<RespStockMarketIndex> got;
  MarketApi::getStockMarketIndex(&screen_, [&](const RespStockMarketIndex& r) {
    logAtCallback = logLines();
    got = r;
  });
  ASSERT_TRUE(testing_support::waitUntil([&] { return got.has_value(); }));
  EXPECT_EQ(logAtCallback, QStringList{QStringLiteral("调取获取主页行情成功")});
  EXPECT_EQ(got->data.indexInfos.at(0).lastPrice, 3000.0);
  // The stored false asks for real-time quotes, hence "1". The caller gives neither value: both
  // the flag and market type 3 are filled in by the call.
  EXPECT_EQ(quotes_.requests().at(0).query, (QList<QPair<QString, QString>>{{"isDelay", "1"}, {"marketType", "3"}}));

  quotes_.reply(QStringLiteral("/HqQueryApi/GetMainIndexMsg"), kFailure);
  bool called = false;
  MarketApi::getStockMarketIndex(&screen_, [&](const RespStockMarketIndex&) { called = true; });
  // No callback is expected, so there is nothing to wait on but the server. The 2 is a running
  // total: the successful request above and this one.
  drain(quotes_, 2);
  EXPECT_FALSE(called);
  EXPECT_EQ(logLines(), QStringList({QStringLiteral("调取获取主页行情成功"), QStringLiteral("调取获取主页行情失败")}));
}

TEST_F(MarketApiTest, MarketsLogBeforeTheCallbackOrLogTheFailure) {
  // The rows differ on purpose: one id is a number and the other is text, and only the second row
  // has a `code`. Both must be accepted, with the number 101 read as the text "101".
  business_.reply(
      QStringLiteral("/FinanceAppAPI/trade/queryMarkets"),
      R"({"code":"0","msg":"","data":[{"id":101,"name":"上交所"},{"id":"103","name":"港交所","code":"HK"}]})");
  QStringList logAtCallback;
  std::optional<RespStockMarket> got;
  MarketApi::queryMarkets(&screen_, [&](const RespStockMarket& r) {
    logAtCallback = logLines();
    got = r;
  });
  ASSERT_TRUE(testing_support::waitUntil([&] { return got.has_value(); }));
  EXPECT_EQ(logAtCallback, QStringList{QStringLiteral("股票市场成功")});
  ASSERT_EQ(got->data.size(), 2);
  EXPECT_EQ(got->data[0].id, QStringLiteral("101"));
  EXPECT_EQ(body(business_.requests().at(0)).size(), 5u);  // the envelope only

  // A success that does not read fails like a reply that is no envelope: the
  // failure line, then the failure callback with 999999; no success.
  business_.reply(QStringLiteral("/FinanceAppAPI/trade/queryMarkets"), R"({"code":"0","msg":"","data":{}})");
  // The flag is shared by the next two calls and checked once at the end, so a success callback
  // from either of them fails the test.
  bool called = false;
  std::optional<BaseResponse> failure;
  MarketApi::queryMarkets(
      &screen_, [&](const RespStockMarket&) { called = true; }, [&](const BaseResponse& r) { failure = r; });
  drain(business_, 2);
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("股票市场成功"), QStringLiteral("股票市场失败")}));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("999999"));

  ServerEndpoints::current().businessApiBaseUrl = refusingBaseUrl();
  MarketApi::queryMarkets(&screen_, [&](const RespStockMarket&) { called = true; });
  // The connection is refused and no failure callback is given, so neither a server count nor a
  // result can signal the end. The third log line does: one success, one unreadable reply, one
  // lost connection.
  ASSERT_TRUE(testing_support::waitUntil([&] { return logLines().size() == 3; }));
  EXPECT_EQ(logLines().last(), QStringLiteral("股票市场失败"));
  EXPECT_FALSE(called);
}

TEST_F(MarketApiTest, RatesLogAndCallOnErrorOnlyWhenGiven) {
  business_.reply(QStringLiteral("/FinanceAppAPI/trade/queryRate"),
                  R"({"code":"0","msg":"","data":[{"name":"RATE_USD_HKD_STOCK_BUY","value":"7.81"}]})");
  std::optional<RespRate> got;
  QStringList logAtCallback;
  MarketApi::queryRate(&screen_, [&](const RespRate& r) {
    logAtCallback = logLines();
    got = r;
  });
  ASSERT_TRUE(testing_support::waitUntil([&] { return got.has_value(); }));
  EXPECT_EQ(logAtCallback, QStringList{QStringLiteral("查询汇率成功")});
  EXPECT_EQ(got->data.at(0).value, QStringLiteral("7.81"));

  business_.reply(QStringLiteral("/FinanceAppAPI/trade/queryRate"), kFailure);
  // Leaving out the error callback must be harmless: the failure is still logged, and that line is
  // all there is to see.
  MarketApi::queryRate(&screen_, [](const RespRate&) { ADD_FAILURE(); });
  drain(business_, 2);
  EXPECT_EQ(logLines().last(), QStringLiteral("查询汇率失败"));

  std::optional<BaseResponse> error;
  QStringList logAtError;
  MarketApi::queryRate(
      &screen_, [](const RespRate&) { ADD_FAILURE(); },
      [&](const BaseResponse& r) {
        // By now the log holds three lines: the success, the failure of the call without an error
        // callback, and this one. Finding the third already there shows that the line is written
        // before the callback runs.
        logAtError = logLines();
        error = r;
      });
  ASSERT_TRUE(testing_support::waitUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->msg, QStringLiteral("行情维护中"));
  EXPECT_EQ(logAtError, QStringList({QStringLiteral("查询汇率成功"), QStringLiteral("查询汇率失败"),
                                     QStringLiteral("查询汇率失败")}));
}

TEST_F(MarketApiTest, SubscriptionLevelSucceedsOrFails) {
  business_.reply(QStringLiteral("/FinanceAppAPI/user/queryUserSub"),
                  R"({"code":0,"msg":"","data":{"userType":1,"open":3}})");
  std::optional<RespSubStockMarket> got;
  MarketApi::queryMarketSub(&screen_, [&](const RespSubStockMarket& r) { got = r; }, {});
  // A numeric 0 passes the success test, but this record takes a text code only.
  drain(business_, 1);
  EXPECT_FALSE(got.has_value());

  // The only difference from the first reply is that the 0 is now text. The user data was the same
  // both times, so the type of the code alone decided the outcome.
  business_.reply(QStringLiteral("/FinanceAppAPI/user/queryUserSub"),
                  R"({"code":"0","msg":"","data":{"userType":1,"open":3}})");
  MarketApi::queryMarketSub(&screen_, [&](const RespSubStockMarket& r) { got = r; }, {});
  ASSERT_TRUE(testing_support::waitUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->data.open, 3);

  business_.reply(QStringLiteral("/FinanceAppAPI/user/queryUserSub"), kFailure);
  std::optional<BaseResponse> failed;
  MarketApi::queryMarketSub(
      &screen_, [](const RespSubStockMarket&) { ADD_FAILURE(); }, [&](const BaseResponse& r) { failed = r; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return failed.has_value(); }));
  EXPECT_EQ(failed->code, QStringLiteral("1"));
}

TEST_F(MarketApiTest, WatchlistCallsSendTheirBodiesAndCallNothingOnFailure) {
  // The four calls take different record types. Wrapping each in a function that receives only the
  // success callback lets one loop drive them all.
  struct Call {
    QString path;
    std::function<void(std::function<void(const BaseResponse&)>)> run;
    const char* typeKey;
  };
  // Only the id is set on these records. The 3 that the loop expects under `typeKey` is therefore
  // the records' own default, and changing that default shows up here.
  ReqTradeTime time;
  time.id = QStringLiteral("700");
  ReqIsOptional is;
  is.id = QStringLiteral("700");
  ReqAddOptional add;
  add.id = QStringLiteral("700");
  ReqDeleteOptional remove;
  remove.id = QStringLiteral("700");
  const Call calls[] = {
      {QStringLiteral("/FinanceAppAPI/trade/queryCommodityOpenTime"),
       [&](auto ok) { MarketApi::getTradeTime(&screen_, time, ok); }, "type"},
      {QStringLiteral("/FinanceAppAPI/trade/queryHaveAddOptionalCommodity"),
       [&](auto ok) { MarketApi::isStockOptional(&screen_, is, ok); }, "types"},
      {QStringLiteral("/FinanceAppAPI/trade/addOptionalCommodity"),
       [&](auto ok) { MarketApi::addStockOptional(&screen_, add, ok); }, "types"},
      {QStringLiteral("/FinanceAppAPI/trade/deleteOptionalCommodity"),
       [&](auto ok) { MarketApi::deleteStockOptional(&screen_, remove, ok); }, "types"},
  };
  for (const Call& call : calls) {
    // The data is plain text and not an object, and has to come through as it stands, with the
    // opening hours not split up.
    business_.reply(call.path, R"({"code":"0","msg":"ok","data":"09:30-11:30|13:00-15:00"})");
    std::optional<BaseResponse> got;
    call.run([&](const BaseResponse& r) { got = r; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return got.has_value(); })) << call.path.toStdString();
    EXPECT_EQ(got->data, "09:30-11:30|13:00-15:00");

    // Each round leaves two requests on the server, so the current one is taken from the end of
    // the list.
    const SeenRequest& request = business_.requests().last();
    EXPECT_EQ(request.path, call.path);
    const Json::ordered_json sent = body(request);
    EXPECT_EQ(sent[call.typeKey], 3) << call.path.toStdString();
    EXPECT_EQ(sent["id"], "700") << call.path.toStdString();
    // The ordered JSON type keeps the fields in the order they were sent, so this checks that the
    // record's fields go first. Only the trade-time call names the field "type"; the other three
    // use "types".
    EXPECT_EQ(sent.begin().key(), call.typeKey);
    EXPECT_TRUE(sent.contains("token") && sent.contains("uid"));

    business_.reply(call.path, kFailure);
    bool called = false;
    call.run([&](const BaseResponse&) { called = true; });
    // Requests from earlier rounds are still counted, so the target is the present count plus one.
    // In the first round that is 1 + 1 = 2.
    drain(business_, business_.requests().size() + 1);
    EXPECT_FALSE(called) << call.path.toStdString();
  }
}

TEST_F(MarketApiTest, TheWatchlistIsReadWholeAndAFailureCallsNothing) {
  business_.reply(QStringLiteral("/FinanceAppAPI/trade/queryUserOptionalCommodity"),
                  R"({"code":"0","msg":"","data":[{"type":3,"list":[{"id":700,"name":"样本","code":"00700",
                      "innerCode":"00700_XHKG","marketNo":"103","type":1,"lastPrice":12,"closePrice":12.5,
                      "riseNum":0.1,"risePercent":0.8,"state":1,"modifyTime":1,"stockType":1}]},{"type":1,"list":[]}]})");
  std::optional<RespOptionalList> got;
  MarketApi::getOptionalStockList(&screen_, [&](const RespOptionalList& r) { got = r; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return got.has_value(); }));
  // The second group has an empty list but still counts, so a group without stocks is kept and not
  // dropped.
  ASSERT_EQ(got->data.size(), 2);
  EXPECT_EQ(got->data[0].list.at(0).closePrice, 12.5);

  business_.reply(QStringLiteral("/FinanceAppAPI/trade/queryUserOptionalCommodity"), kFailure);
  bool called = false;
  MarketApi::getOptionalStockList(&screen_, [&](const RespOptionalList&) { called = true; });
  drain(business_, 2);
  EXPECT_FALSE(called);
}

TEST_F(MarketApiTest, AClosedScreenIsNeverCalledBack) {
  business_.reply(QStringLiteral("/FinanceAppAPI/trade/queryRate"), R"({"code":"0","msg":"","data":[]})");
  bool called = false;
  {
    // The screen is destroyed at the end of this block, while the request is still open. The reply
    // arrives only afterwards, and the lambda must not run then, since a real caller's captures
    // could be gone with its screen.
    QObject screen;
    MarketApi::queryRate(&screen, [&](const RespRate&) { called = true; });
  }
  drain(business_, 1);
  EXPECT_FALSE(called);
}

TEST_F(MarketApiTest, AReplyThatIsNoEnvelopeFailsLikeALostConnection) {
  // `reason` says what is wrong with each body. It takes no part in the check and is only printed
  // when the message comparison fails.
  const struct {
    QByteArray body;
    const char* reason;
  } replies[] = {
      {"<html>502 Bad Gateway</html>", "it is not a JSON object"},
      {"[1,2,3]", "it is not a JSON object"},
      {"", "it is not a JSON object"},
      {R"({"msg":"ok","data":[]})", "it has no code"},
  };
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.body.toStdString());
    business_.reply(QStringLiteral("/FinanceAppAPI/trade/queryRate"), reply.body);
    std::optional<BaseResponse> failure;
    MarketApi::queryRate(&screen_, [](const RespRate&) { ADD_FAILURE(); },
                         [&](const BaseResponse& r) { failure = r; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->code, QStringLiteral("999999"));
    EXPECT_EQ(failure->msg, translate(QStringLiteral("服务器返回的数据无法读取"))) << reply.reason;
    // The unreadable body is not handed on as data, so a caller cannot mistake it for content.
    EXPECT_TRUE(failure->data.is_null());
  }
  // A message that is not text fails the read of the envelope itself.
  business_.reply(QStringLiteral("/FinanceAppAPI/trade/queryRate"), R"({"code":"0","msg":7})");
  std::optional<BaseResponse> failure;
  MarketApi::queryRate(&screen_, [](const RespRate&) { ADD_FAILURE(); }, [&](const BaseResponse& r) { failure = r; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return failure.has_value(); }));
  EXPECT_EQ(failure->code, QStringLiteral("999999"));
  EXPECT_EQ(failure->msg, translate(QStringLiteral("服务器返回的数据无法读取")));
  // One failure line for each of the four table rows and one for the non-text message make five.
  // Comparing the whole list also shows that no success line slipped in between.
  EXPECT_EQ(logLines(), QStringList(5, QStringLiteral("查询汇率失败")));
}

TEST_F(MarketApiTest, EveryStartUpLoadLogsItsFailureLineForAReplyThatIsNotJson) {
  using Ask = std::function<void(MarketApi::Failure)>;
  const struct {
    const char* path;
    const char* failureLine;
    // The loads hand over different record types on success, so the table stores just the part
    // they share: starting a load with a given failure callback. Each entry makes its own success
    // callback fail the test.
    Ask ask;
  } loads[] = {
      {"/FinanceAppAPI/stock/index", "股票列表失败",
       [this](MarketApi::Failure fail) {
         MarketApi::getStockIndex(&screen_, [](const RespStockIndex&) { ADD_FAILURE(); }, std::move(fail));
       }},
      {"/FinanceAppAPI/trade/queryMarkets", "股票市场失败",
       [this](MarketApi::Failure fail) {
         MarketApi::queryMarkets(&screen_, [](const RespStockMarket&) { ADD_FAILURE(); }, std::move(fail));
       }},
      {"/FinanceAppAPI/trade/queryRate", "查询汇率失败",
       [this](MarketApi::Failure fail) {
         MarketApi::queryRate(&screen_, [](const RespRate&) { ADD_FAILURE(); }, std::move(fail));
       }},
      {"/Customer/openaccount/v1/loadSelectList", "获取配置失败",
       [this](MarketApi::Failure fail) {
         LoadInitApi::getLoadConfigInfo(&screen_, [](const Json::ordered_json&) { ADD_FAILURE(); }, std::move(fail));
       }},
  };
  for (const auto& load : loads) {
    SCOPED_TRACE(load.path);
    // The path is pure ASCII, so Latin-1 reads it correctly. The failure line holds Chinese text
    // and needs `fromUtf8` in the last check.
    business_.reply(QString::fromLatin1(load.path), "<html>502 Bad Gateway</html>");
    QStringList logAtFailure;
    std::optional<BaseResponse> failure;
    load.ask([&](const BaseResponse& r) {
      logAtFailure = logLines();
      failure = r;
    });
    ASSERT_TRUE(testing_support::waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->code, QStringLiteral("999999"));
    ASSERT_FALSE(logAtFailure.isEmpty());
    // The log keeps growing over the four loads, so only its last line belongs to the current one.
    // As the copy was made inside the callback, this also proves that the line comes before the
    // callback.
    EXPECT_EQ(logAtFailure.last(), QString::fromUtf8(load.failureLine));
  }
}

// The check needs no server and works on records filled by hand. It covers both kinds of code:
// text, where just "0" passes and "00" does not, and the tick record's number.
TEST(MarketApiSuccess, CodeTextZeroOrNumberZero) {
  BaseResponse response;
  response.code = QStringLiteral("0");
  EXPECT_TRUE(MarketApi::isBusinessOK(response));
  response.code = QStringLiteral("00");
  EXPECT_FALSE(MarketApi::isBusinessOK(response));
  RespStockTick tick;
  tick.code = 0;
  EXPECT_TRUE(MarketApi::isBusinessOK(tick));
  tick.code = 1;
  EXPECT_FALSE(MarketApi::isBusinessOK(tick));
  RespStockKLine kline;
  // The word "null" as a code is ordinary text here, and must not be taken for a missing code or
  // for success.
  kline.code = QStringLiteral("null");
  EXPECT_FALSE(MarketApi::isBusinessOK(kline));
}

}  // namespace
