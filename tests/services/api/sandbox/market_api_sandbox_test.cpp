// Every call of MarketApi, CommonApi and LoadInitApi once against the sandbox
// server, plus one failure of each kind: a code with its message, and a
// transport failure.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QUrlQuery>

#include "services/api/common_api.h"
#include "services/api/load_init_api.h"
#include "services/api/market_api.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"
#include "utils/common/file_helpers.h"
#include "utils/common/file_util.h"
#include "utils/common/server_endpoints.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

using testing_support::waitUntil;
using JsonValue = HttpManager::Json;

// One sandbox server process serves the whole suite, while each test gets its own preference store
// and a reset server. SetUp points the client's two base URLs at that process, so the API calls
// run through the real HTTP path. The calls answer asynchronously: a test stores each reply in an
// optional captured by reference, then runs waitUntil until it is filled. Tests that need a stock
// take it from stockList(), and tests of failures first arm the server with fault() for a request
// path.
class SandboxApiTest : public ::testing::Test {
 protected:
  // Runs once before the first test, because the process is shared through the static pointer. The
  // 300 instruments requested here are the lower bound the stock list test checks later.
  static void SetUpTestSuite() {
    sandbox_ = new testing_support::SandboxProcess(HCWT_SANDBOX_EXE);
    ASSERT_TRUE(sandbox_->start({.instruments = 300})) << qPrintable(sandbox_->error());
  }
  static void TearDownTestSuite() {
    delete sandbox_;
    sandbox_ = nullptr;
  }
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time from sharing one
    // store.
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-api-sandbox-%1").arg(QCoreApplication::applicationPid()));
    ServerEndpoints::current().businessApiBaseUrl = sandbox_->businessUrl().toString();
    ServerEndpoints::current().marketDataApiBaseUrl = sandbox_->marketDataUrl().toString();
    // The server outlives the single test, so its state is reset here. This must come before a
    // test signs in or arms a fault.
    http_.postRaw(sandbox_->businessUrl(), QStringLiteral("__sandbox/reset"), JsonValue::object());
  }
  // Runs before the fixture's members are destroyed, so the preferences have already moved to
  // another store when roots_ goes away.
  void TearDown() override { SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed")); }

  // Stores the session's token and user id in the preferences, since the API calls that follow are
  // handed neither. A failed assertion here leaves only this helper, not the calling test.
  void signIn() {
    const sandbox_test::Envelope session = sandbox_test::signInDemo(http_, *sandbox_);
    ASSERT_FALSE(session.token.isEmpty());
    SharedPrefs::set(PrefKeys::token, session.token);
    SharedPrefs::set(PrefKeys::userId, session.uid);
  }

  // The stock list, straight from the server (no cache in a fresh folder).
  RespStockIndex stockList() {
    std::optional<RespStockIndex> list;
    MarketApi::getStockIndex(&screen_, [&](const RespStockIndex& r) { list = r; });
    // EXPECT rather than ASSERT, because an ASSERT can't be used in a function that returns a
    // value. On a timeout the caller gets an empty list and the failure is already recorded.
    EXPECT_TRUE(waitUntil([&] { return list.has_value(); }, 20000));
    return list.value_or(RespStockIndex{});
  }

  // Takes the first match in group order whose state is 1. Returns null when there is none, so
  // callers assert the result before using it.
  static std::shared_ptr<StockInfo> firstStockOfType(const RespStockIndex& list, int type) {
    for (const StockIndexInfo& group : list.data) {
      for (const auto& stock : group.stockList) {
        if (stock->type == type && stock->state == 1) return stock;
      }
    }
    return nullptr;
  }

  static QStringList logLines() {
    QFile file(FileHelpers::logFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Dropping empty parts removes the piece after a final newline, so the list can be compared
    // with exact expected lines. A log that can't be opened reads as no lines.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  void fault(const QUrl& base, JsonValue fault) { ASSERT_TRUE(sandbox_test::setFault(http_, base, fault)); }

  static testing_support::SandboxProcess* sandbox_;
  testing_support::TempRoots roots_;
  sandbox_test::SandboxHttp http_;
  QObject screen_;
};
testing_support::SandboxProcess* SandboxApiTest::sandbox_ = nullptr;

TEST_F(SandboxApiTest, StartUpLoadsReadTheServersRecordsAndLogThem) {
  const RespStockIndex list = stockList();
  ASSERT_FALSE(list.data.isEmpty());
  qsizetype stocks = 0;
  for (const StockIndexInfo& group : list.data) stocks += group.stockList.size();
  // The total is summed over the groups, as the list arrives grouped rather than flat.
  EXPECT_GE(stocks, 300);
  // The list can reach the callback before its cache file exists. Without this wait the next call
  // might find nothing to read and the cached path would go untested.
  ASSERT_TRUE(waitUntil([] { return QFile::exists(FileUtil::cacheFilePath()); }));

  // The next start takes the cached list first (read on the worker, so
  // from the event loop).
  std::optional<RespStockIndex> cached;
  MarketApi::getStockIndex(&screen_, [&](const RespStockIndex& r) {
    // The callback can run again for the refresh, so only the first delivery is kept for the
    // comparison.
    if (!cached) cached = r;
  });
  ASSERT_TRUE(waitUntil([&] { return cached.has_value(); }));
  // Comparing the JSON forms checks every serialized field of the round trip through the cache
  // file.
  EXPECT_EQ(respStockIndexToJson(*cached), respStockIndexToJson(list));

  std::optional<RespStockMarket> markets;
  MarketApi::queryMarkets(&screen_, [&](const RespStockMarket& r) { markets = r; });
  std::optional<RespRate> rates;
  MarketApi::queryRate(&screen_, [&](const RespRate& r) { rates = r; });
  std::optional<RespStockMarketIndex> indexes;
  MarketApi::getStockMarketIndex(&screen_, [&](const RespStockMarketIndex& r) { indexes = r; });
  std::optional<JsonValue> lists;
  LoadInitApi::getLoadConfigInfo(&screen_, [&](const JsonValue& r) { lists = r; });
  // The four requests are in flight together and share one wait, so their order of arrival doesn't
  // matter.
  ASSERT_TRUE(waitUntil([&] { return markets && rates && indexes && lists; }, 20000));

  QStringList marketIds;
  for (const StockMarketInfo& m : markets->data) marketIds << m.id;
  for (const char* id : {"101", "102", "103", "104", "105", "106"}) EXPECT_TRUE(marketIds.contains(id)) << id;
  QStringList rateNames;
  for (const RateInfo& r : rates->data) rateNames << r.name;
  EXPECT_TRUE(rateNames.contains(QStringLiteral("RATE_USD_HKD_STOCK_BUY")));
  EXPECT_FALSE(indexes->data.indexInfos.isEmpty());
  // The reply is handed over as raw JSON, so decoding is a separate step that can fail and is
  // checked before the config is used.
  auto config = LoadInitConfig::fromJson(*lists);
  ASSERT_TRUE(config.ok()) << config.error().toString().toStdString();
  EXPECT_FALSE(config->countrytype.isEmpty());

  // The cache refresh of the second call may still be on its way.
  ASSERT_TRUE(waitUntil([] { return logLines().count(QStringLiteral("股票列表成功")) == 2; }, 20000));
  for (const char* line : {"股票市场成功", "查询汇率成功", "调取获取主页行情成功", "获取配置成功"}) {
    EXPECT_TRUE(logLines().contains(QString::fromUtf8(line))) << line;
  }
}

TEST_F(SandboxApiTest, QuotesOfListedStocks) {
  const RespStockIndex list = stockList();
  const std::shared_ptr<StockInfo> hk = firstStockOfType(list, 1);
  const std::shared_ptr<StockInfo> a = firstStockOfType(list, 3);
  ASSERT_TRUE(hk && a);

  std::optional<RespStockTick> ticks;
  // The codes go in one string with a comma after each, the last included: "A,B,".
  MarketApi::getStockTick(
      &screen_, hk->innerCode + QLatin1Char(',') + a->innerCode + QLatin1Char(','), 2,
      [&](const RespStockTick& r) { ticks = r; }, [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  ReqStockKLine kline;
  kline.businType = 5;
  kline.contractNo = hk->innerCode;
  kline.klineType = 24;
  kline.limit = 200;
  kline.isDelay = MarketApi::isDelay();
  std::optional<RespStockKLine> bars;
  MarketApi::getKLineData(
      &screen_, kline, [&](const RespStockKLine& r) { bars = r; },
      [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  ReqStockMinute minute;
  minute.businType = 2;
  minute.contractNo = a->innerCode;
  minute.isDelay = MarketApi::isDelay();
  std::optional<RespStockMinute> points;
  MarketApi::getMinuteData(
      &screen_, minute, [&](const RespStockMinute& r) { points = r; },
      [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  // A failure callback reports its message but fills no optional, so after an error this wait
  // still runs to its timeout.
  ASSERT_TRUE(waitUntil([&] { return ticks && bars && points; }, 20000));

  QStringList codes;
  for (const TickInfo& t : ticks->data) codes << t.ContractNo1;
  EXPECT_TRUE(codes.contains(hk->innerCode));
  EXPECT_TRUE(codes.contains(a->innerCode));
  EXPECT_FALSE(bars->data.isEmpty());
  EXPECT_FALSE(points->data.isEmpty());
}

TEST_F(SandboxApiTest, WatchlistAndSubscriptionOfTheSignedInUser) {
  const RespStockIndex list = stockList();
  const std::shared_ptr<StockInfo> us = firstStockOfType(list, 2);
  ASSERT_TRUE(us);
  signIn();

  std::optional<RespSubStockMarket> level;
  MarketApi::queryMarketSub(
      &screen_, [&](const RespSubStockMarket& r) { level = r; },
      [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  std::optional<RespOptionalList> watchlist;
  MarketApi::getOptionalStockList(&screen_, [&](const RespOptionalList& r) { watchlist = r; });
  ReqTradeTime time;
  time.id = QString::number(us->id);
  std::optional<BaseResponse> periods;
  MarketApi::getTradeTime(&screen_, time, [&](const BaseResponse& r) { periods = r; });
  ASSERT_TRUE(waitUntil([&] { return level && watchlist && periods; }, 20000));
  EXPECT_EQ(level->data.open, 2);
  bool hasGroup3 = false;
  // The flag accumulates over the groups, so the position of the type 3 group doesn't matter.
  for (const OptionalList& group : watchlist->data) hasGroup3 |= group.type == 3;
  EXPECT_TRUE(hasGroup3);
  // The payload is untyped JSON, and reading it as a string would throw if it held another type.
  ASSERT_TRUE(periods->data.is_string());
  EXPECT_TRUE(QString::fromStdString(periods->data.get<std::string>()).contains(QLatin1Char('-')));

  // Add, test, remove, test: the membership follows.
  auto isOnWatchlist = [&] {
    ReqIsOptional is;
    is.id = QString::number(us->id);
    std::optional<BaseResponse> reply;
    MarketApi::isStockOptional(&screen_, is, [&](const BaseResponse& r) { reply = r; });
    EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
    // True only for a JSON boolean true; a number 1 or a missing reply gives false. A timeout is
    // recorded above, so it can't pass unnoticed as "not on the list".
    return reply && reply->data == true;
  };
  ReqAddOptional add;
  add.id = QString::number(us->id);
  std::optional<BaseResponse> added;
  MarketApi::addStockOptional(&screen_, add, [&](const BaseResponse& r) { added = r; });
  // The add must be answered before the membership is asked, or the query could overtake it.
  ASSERT_TRUE(waitUntil([&] { return added.has_value(); }, 20000));
  EXPECT_TRUE(isOnWatchlist());

  ReqDeleteOptional remove;
  remove.id = QString::number(us->id);
  std::optional<BaseResponse> removed;
  MarketApi::deleteStockOptional(&screen_, remove, [&](const BaseResponse& r) { removed = r; });
  ASSERT_TRUE(waitUntil([&] { return removed.has_value(); }, 20000));
  EXPECT_FALSE(isOnWatchlist());
}

TEST_F(SandboxApiTest, TheEmailCodeIsMailed) {
  std::optional<BaseResponse> sent;
  CommonApi::sendEmailCaptcha(
      &screen_, QString::fromLatin1(sandbox_test::kDemoEmail), [&](const BaseResponse& r) { sent = r; },
      [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  // The mailbox is read just once below, so the send has to be confirmed first.
  ASSERT_TRUE(waitUntil([&] { return sent.has_value(); }, 20000));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("email"), QString::fromLatin1(sandbox_test::kDemoEmail));
  const sandbox_test::HttpReply mailbox = http_.get(sandbox_->businessUrl(), QStringLiteral("__sandbox/mail"), query);
  EXPECT_TRUE(mailbox.isJson && mailbox.json.contains("code"));
}

TEST_F(SandboxApiTest, AnErrorCodeReachesTheFailureCallbackWithItsMessage) {
  // The code is armed as text here and as the number 500 further down; both reach the callback as
  // strings, "3001" and "500".
  fault(sandbox_->marketDataUrl(), {{"path", "HqQueryApi/GetCurrentKline"}, {"code", "3001"}, {"msg", "无此合约"}});
  std::optional<BaseResponse> failed;
  MarketApi::getKLineData(
      &screen_, ReqStockKLine{}, [](const RespStockKLine&) { ADD_FAILURE(); },
      [&](const BaseResponse& r) { failed = r; });
  ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }, 20000));
  EXPECT_EQ(failed->code, QStringLiteral("3001"));
  EXPECT_EQ(failed->msg, QStringLiteral("无此合约"));

  fault(sandbox_->businessUrl(), {{"path", "FinanceAppAPI/trade/queryRate"}, {"code", 500}, {"msg", "汇率维护"}});
  std::optional<BaseResponse> rateError;
  MarketApi::queryRate(
      &screen_, [](const RespRate&) { ADD_FAILURE(); }, [&](const BaseResponse& r) { rateError = r; });
  ASSERT_TRUE(waitUntil([&] { return rateError.has_value(); }, 20000));
  EXPECT_EQ(rateError->code, QStringLiteral("500"));
  EXPECT_EQ(rateError->msg, QStringLiteral("汇率维护"));
  // Equality, not containment: the rate failure wrote the only line, and the failed K-line call
  // before it wrote none.
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("查询汇率失败")});
}

TEST_F(SandboxApiTest, ATransportFailureArrivesAsCode999999) {
  // Only an HTTP status is armed, with no code or message, so the 999999 and the non-empty text
  // expected below come from the client side.
  fault(sandbox_->businessUrl(), {{"path", "FinanceAppAPI/user/sendMessage"}, {"httpStatus", 502}});
  std::optional<BaseResponse> failed;
  CommonApi::sendEmailCaptcha(
      &screen_, QString::fromLatin1(sandbox_test::kDemoEmail), [](const BaseResponse&) { ADD_FAILURE(); },
      [&](const BaseResponse& r) { failed = r; });
  ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }, 20000));
  EXPECT_EQ(failed->code, QStringLiteral("999999"));
  EXPECT_FALSE(failed->msg.isEmpty());

  fault(sandbox_->businessUrl(), {{"path", "FinanceAppAPI/stock/index"}, {"httpStatus", 503}});
  bool delivered = false;
  MarketApi::getStockIndex(&screen_, [&](const RespStockIndex&) { delivered = true; });
  // This call is given no failure callback, so the log line is the sign that it has finished; only
  // then does the unset flag prove anything.
  ASSERT_TRUE(waitUntil([] { return logLines().contains(QStringLiteral("股票列表失败")); }, 20000));
  EXPECT_FALSE(delivered);
}

}  // namespace
