// The stock list, cache first: what is delivered, when, what is logged and
// what the cache file holds afterwards. The cache file and the reply are read
// on the reply worker, so every delivery comes from the event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <stdexcept>

#include "pages/splash/splash_logic.h"
#include "services/api/api_test_support.h"
#include "services/api/market_api.h"
#include "utils/common/console_capture.h"
#include "utils/common/file_util.h"
#include "utils/common/reply_worker.h"

namespace {

using namespace api_testing;

// A stock-list reply with one group holding stocks of the given names.
QByteArray stockList(const QStringList& names, const char* code = R"("0")") {
  QByteArray stocks;
  for (int i = 0; i < names.size(); ++i) {
    if (i) stocks += ',';
    stocks += QStringLiteral(R"({"id":%1,"name":"%2","code":"%3","innerCode":"%3_XSHG","marketNo":"101","type":3,)"
                             R"("lastPrice":10.5,"state":1,"extraKey":"x"})")
                  .arg(i + 1)
                  .arg(names[i])
                  .arg(600000 + i)
                  .toUtf8();
  }
  return R"({"msg":"成功","code":)" + QByteArray(code) +
         R"(,"data":[{"id":1,"name":"沪深","marketCode":"SH","stockList":[)" + stocks +
         R"(],"hotPlateList":[],"stockIndexList":[],"plateList":[]}]})";
}

QStringList namesOf(const RespStockIndex& list) {
  QStringList names;
  for (const auto& group : list.data) {
    for (const auto& stock : group.stockList) names << stock->name;
  }
  return names;
}

QByteArray cacheBytes() {
  QFile file(FileUtil::cacheFilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The cache text of a reply: what its records write.
QByteArray cacheTextOf(const QByteArray& reply) {
  auto record = respStockIndexFromJson(QString::fromUtf8(reply));
  EXPECT_TRUE(record.ok());
  return respStockIndexToJson(*record).toUtf8();
}

class StockListCacheTest : public ApiTest {
 protected:
  void call() {
    MarketApi::getStockIndex(&screen_, [this](const RespStockIndex& list) {
      deliveries_ << namesOf(list);
      logAtDelivery_ << logLines();
    });
  }

  // Until the stock-list reply has been handled to its end: the client has
  // taken it (a later reply is back), the worker has read it and the UI
  // thread has taken what the worker answered.
  void drainStockList() {
    drain(business_, 1);
    ReplyWorker::instance().waitForDone();
    QCoreApplication::processEvents();
  }

  static bool cacheHolds(const QByteArray& text) {
    return testing_support::waitUntil([&] { return cacheBytes() == text; });
  }

  QList<QStringList> deliveries_;
  QList<QStringList> logAtDelivery_;
  testing_support::ConsoleCapture console_;
};

TEST_F(StockListCacheTest, WithoutCacheTheReplyIsDeliveredOnceLoggedAndCached) {
  const QByteArray reply = stockList({QStringLiteral("甲"), QStringLiteral("乙")});
  business_.reply(QStringLiteral("/FinanceAppAPI/stock/index"), reply);

  call();
  ASSERT_TRUE(testing_support::waitUntil([&] { return !deliveries_.isEmpty(); }));
  drainStockList();

  EXPECT_EQ(deliveries_, (QList<QStringList>{{QStringLiteral("甲"), QStringLiteral("乙")}}));
  // Logged before it is delivered; unknown keys do not reach the cache file.
  EXPECT_EQ(logAtDelivery_, QList<QStringList>{{QStringLiteral("股票列表成功")}});
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("股票列表成功")});
  EXPECT_TRUE(cacheHolds(cacheTextOf(reply)));
  EXPECT_FALSE(cacheBytes().contains("extraKey"));
  const QStringList console = console_.take();
  EXPECT_TRUE(console.contains(QStringLiteral("使用接口")));
  EXPECT_FALSE(console.contains(QStringLiteral("使用缓存")));

  // Only the envelope goes with the request.
  const SeenRequest& request = business_.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  const Json::ordered_json sent = body(request);
  EXPECT_EQ(sent.size(), 5u);
  for (const char* key : {"marketNo", "versionNo", "token", "uid", "lang"}) EXPECT_TRUE(sent.contains(key)) << key;
}

TEST_F(StockListCacheTest, ACachedListIsDeliveredFirstAndTheFreshOneOnlyStored) {
  ASSERT_TRUE(FileUtil::writeToFile(QString::fromUtf8(cacheTextOf(stockList({QStringLiteral("旧")})))));
  const QByteArray fresh = stockList({QStringLiteral("新"), QStringLiteral("新二")});
  business_.reply(QStringLiteral("/FinanceAppAPI/stock/index"), fresh);

  call();
  // Read on the worker: nothing during the call; then the cached list, before
  // the server's reply has been handled.
  EXPECT_TRUE(deliveries_.isEmpty());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !deliveries_.isEmpty(); }));
  EXPECT_EQ(deliveries_, (QList<QStringList>{{QStringLiteral("旧")}}));
  EXPECT_EQ(logAtDelivery_, QList<QStringList>{{}});
  EXPECT_TRUE(console_.take().contains(QStringLiteral("使用缓存")));

  ASSERT_TRUE(testing_support::waitUntil([&] { return logLines().contains(QStringLiteral("股票列表成功")); }));
  drainStockList();
  EXPECT_EQ(deliveries_.size(), 1);
  EXPECT_TRUE(cacheHolds(cacheTextOf(fresh)));
  EXPECT_FALSE(console_.take().contains(QStringLiteral("使用接口")));
}

TEST_F(StockListCacheTest, ADamagedCacheIsIgnoredAndTheReplyDelivered) {
  const QByteArray cases[] = {
      QByteArray(),
      QByteArray("not json"),
      QByteArray(R"({"msg":"","code":"0","data":[)"),
      QByteArray(R"({"msg":"","code":"0"})"),
      QByteArray("{\"msg\":\"\xE4\xB8\",\"code\":\"0\",\"data\":[]}"),  // cut in a multi-byte character
  };
  const QByteArray reply = stockList({QStringLiteral("甲")});
  business_.reply(QStringLiteral("/FinanceAppAPI/stock/index"), reply);
  for (const QByteArray& damaged : cases) {
    QFile file(FileUtil::cacheFilePath());
    ASSERT_TRUE(QDir().mkpath(roots_.appSupport()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
    file.close();
    deliveries_.clear();

    call();
    EXPECT_TRUE(deliveries_.isEmpty()) << damaged.toStdString();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !deliveries_.isEmpty(); })) << damaged.toStdString();
    EXPECT_EQ(deliveries_, (QList<QStringList>{{QStringLiteral("甲")}})) << damaged.toStdString();
    // Written before the next case puts its damaged file in place.
    EXPECT_TRUE(cacheHolds(cacheTextOf(reply))) << damaged.toStdString();
    EXPECT_TRUE(console_.take().contains(QStringLiteral("使用接口"))) << damaged.toStdString();
  }
}

TEST_F(StockListCacheTest, AFailedRequestKeepsTheCacheAndDeliversOnlyIt) {
  const QByteArray cached = cacheTextOf(stockList({QStringLiteral("旧")}));
  ASSERT_TRUE(FileUtil::writeToFile(QString::fromUtf8(cached)));
  business_.reply(QStringLiteral("/FinanceAppAPI/stock/index"), R"({"code":"1","msg":"维护中","data":null})");

  call();
  ASSERT_TRUE(testing_support::waitUntil([&] { return logLines().contains(QStringLiteral("股票列表失败")); }));
  drainStockList();
  EXPECT_EQ(deliveries_, (QList<QStringList>{{QStringLiteral("旧")}}));
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("股票列表失败")});
  EXPECT_EQ(cacheBytes(), cached);
}

TEST_F(StockListCacheTest, ATransportFailureWithoutCacheDeliversNothing) {
  ServerEndpoints::current().businessApiBaseUrl = refusingBaseUrl();
  call();
  ASSERT_TRUE(testing_support::waitUntil([&] { return !logLines().isEmpty(); }));
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("股票列表失败")});
  EXPECT_TRUE(deliveries_.isEmpty());
  EXPECT_FALSE(QFile::exists(FileUtil::cacheFilePath()));
}

TEST_F(StockListCacheTest, ASuccessThatDoesNotReadFailsAndStoresNothing) {
  // A numeric code passes the success test but not the list's reader: the
  // load failed, and the start-up must hear so.
  business_.reply(QStringLiteral("/FinanceAppAPI/stock/index"), stockList({QStringLiteral("甲")}, "0"));
  std::optional<BaseResponse> failure;
  MarketApi::getStockIndex(
      &screen_, [this](const RespStockIndex& list) { deliveries_ << namesOf(list); },
      [&](const BaseResponse& r) { failure = r; });
  // The reply may be taken over more than one turn once it has ended.
  ASSERT_TRUE(testing_support::waitUntil([&] { return failure.has_value(); }));
  drainStockList();
  EXPECT_TRUE(deliveries_.isEmpty());
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("股票列表失败")});
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("999999"));
  EXPECT_FALSE(QFile::exists(FileUtil::cacheFilePath()));
}

TEST_F(StockListCacheTest, ACallbackThatThrowsOnTheCachedListGetsTheReplyToo) {
  ASSERT_TRUE(FileUtil::writeToFile(QString::fromUtf8(cacheTextOf(stockList({QStringLiteral("旧")})))));
  business_.reply(QStringLiteral("/FinanceAppAPI/stock/index"), stockList({QStringLiteral("新")}));

  MarketApi::getStockIndex(&screen_, [this](const RespStockIndex& list) {
    deliveries_ << namesOf(list);
    if (deliveries_.size() == 1) throw std::runtime_error("cannot file the cached list");
  });
  ASSERT_TRUE(testing_support::waitUntil([&] { return deliveries_.size() == 2; }));
  EXPECT_EQ(deliveries_, (QList<QStringList>{{QStringLiteral("旧")}, {QStringLiteral("新")}}));
}

// The splash closed while the worker reads its lists (the application shut
// down at start-up): what the worker answers is dropped, nothing reaches the
// splash that is gone, and the cache file keeps its text.
TEST_F(StockListCacheTest, ASplashGoneWhileTheListsAreReadGetsNothing) {
  const QByteArray cached = cacheTextOf(stockList({QStringLiteral("旧")}));
  ASSERT_TRUE(FileUtil::writeToFile(QString::fromUtf8(cached)));
  business_.reply(QStringLiteral("/FinanceAppAPI/stock/index"), stockList({QStringLiteral("新")}));

  auto* splash = new SplashLogic;
  splash->getStockData();
  delete splash;
  drainStockList();
  testing_support::spin(50);
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_EQ(cacheBytes(), cached);
}

TEST_F(StockListCacheTest, EveryHolderSharesTheDeliveredObjects) {
  business_.reply(QStringLiteral("/FinanceAppAPI/stock/index"), stockList({QStringLiteral("甲")}));
  std::shared_ptr<StockInfo> held;
  RespStockIndex kept;
  MarketApi::getStockIndex(&screen_, [&](const RespStockIndex& list) {
    kept = list;
    held = list.data[0].stockList[0];
  });
  ASSERT_TRUE(testing_support::waitUntil([&] { return held != nullptr; }));
  held->lastPrice = JsonNumber(11.2);
  EXPECT_EQ(kept.data[0].stockList[0]->lastPrice, JsonNumber(11.2));
}

}  // namespace
