// The stock page's controller against the sandbox's real servers: what a
// chosen instrument loads, the period tabs' requests, pushed quotes moving
// the record and the charts, and late replies of the previous
// instrument or tab dropped.
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_logic.h"
#include "platform/get.h"
#include "services/api/market_api.h"
#include "support/sandbox_api_fixture.h"
#include "utils/common/server_endpoints.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

// Each test starts signed in, with the stock lists already in splash_; the tests take their stocks
// from those lists and start the controller themselves.
class StockSandboxTest : public api_testing::ApiSandboxTest {
 protected:
  void SetUp() override {
    ApiSandboxTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // sign-in would still run on a broken fixture.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(signIn());
    // With this preference false, the first test expects isDelay to be 1 in the intraday request
    // and showDelay() to be false.
    SharedPrefs::set(PrefKeys::isDelayMarket, false);
    ServerEndpoints& endpoints = ServerEndpoints::current();
    endpoints.marketDataApiBaseUrl = sandbox_.marketDataUrl().toString();
    endpoints.marketSocketHost = QStringLiteral("127.0.0.1");
    endpoints.marketSocketPort = sandbox_.marketSocketPort();

    bool listed = false;
    // The lists are stored before listed turns true, so once the wait below ends the stock helpers
    // have rows to read.
    MarketApi::getStockIndex(&context_, [&](const RespStockIndex& reply) {
      splash_.onStockIndex(reply);
      listed = true;
    });
    ASSERT_TRUE(waitUntil([&] { return listed; }, 30000));
  }

  // The controller goes first, so it is no longer there when the socket disconnects and the base
  // fixture is torn down.
  void TearDown() override {
    platform::Get::remove<StockLogic>();
    MQSocketManager::getInstance().disconnect();
    ServerEndpoints::current().marketDataApiBaseUrl.clear();
    ApiSandboxTest::TearDown();
  }

  // Called by each test rather than by SetUp, so a test can connect the socket first. The
  // reference holds until TearDown removes the controller.
  StockLogic& startPage() { return platform::Get::put<StockLogic>(); }

  // The row is an offset in the map's own order and must be below its size. The pointer shares the
  // stock with splash_, so tests see what the page writes into it.
  std::shared_ptr<StockInfo> stockOf(const StockMap& map, int row) { return (map.begin() + row)->second; }
  std::shared_ptr<StockInfo> usStock(int row = 0) { return stockOf(splash_.state().usStockListMaps, row); }
  std::shared_ptr<StockInfo> shanghaiStock(int row = 0) { return stockOf(splash_.state().hsStockListMaps, row); }

  // Without a recorded request or a query text this gives an empty query, so queried() returns an
  // empty string; the first test uses that to show that nothing was asked.
  QUrlQuery lastQuery(const QString& path) {
    const Json last = lastRequest(path);
    if (!last.is_object() || !last.contains("query") || !last["query"].is_string()) return {};
    return QUrlQuery(QString::fromStdString(last["query"].get<std::string>()));
  }
  QString queried(const QString& path, const QString& key) {
    return lastQuery(path).queryItemValue(key, QUrl::FullyDecoded);
  }
  Json lastBody(const QString& path) { return lastRequest(path)["json"]; }

  // The assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // as well.
  void connectSocket() {
    MQSocketManager& socket = MQSocketManager::getInstance();
    socket.connect();
    ASSERT_TRUE(waitUntil([&] { return socket.connectStatus() == ConnectStatusEnum::connect; }, 10000));
  }

  SplashLogic splash_;
};

const QString kKLine = QStringLiteral("HqQueryApi/GetCurrentKline");
const QString kMinute = QStringLiteral("HqQueryApi/GetCurrentFenShi");
const QString kTick = QStringLiteral("HqQueryApi/GetTick");

TEST_F(StockSandboxTest, AChosenStockLoadsItsSnapshotHoursMembershipAndIntradayOnceThePageIsShown) {
  StockLogic& logic = startPage();
  const StockState& s = logic.state();
  const std::shared_ptr<StockInfo> stock = usStock();

  eventbus().fire(EventChooseStock{stock, false, false});
  // Gives an unwanted request time to arrive; checking at once would pass even if the hidden page
  // had started loading.
  testing_support::spin(200);
  EXPECT_TRUE(queried(kMinute, QStringLiteral("contractNo")).isEmpty());
  EXPECT_EQ(s.stockInfo, stock);

  eventbus().fire(EventPageViewChange{2, false});
  ASSERT_TRUE(waitUntil([&] { return s.feed.minuteParam().has_value(); }, 10000));
  ASSERT_TRUE(waitUntil([&] { return !stock->updateTime.isEmpty(); }, 10000));
  // The contracts go as a list with a comma after each code, so even a single stock carries one.
  EXPECT_EQ(queried(kTick, QStringLiteral("contractNo")), stock->innerCode + QLatin1Char(','));
  EXPECT_EQ(queried(kTick, QStringLiteral("businType")), QStringLiteral("6"));
  EXPECT_EQ(queried(kMinute, QStringLiteral("contractNo")), stock->innerCode);
  EXPECT_EQ(queried(kMinute, QStringLiteral("isDelay")), QStringLiteral("1"));
  const Json hours = lastBody(QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"));
  EXPECT_EQ(hours["id"], std::to_string(stock->id));
  EXPECT_EQ(hours["type"], 3);
  EXPECT_EQ(lastBody(QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity"))["id"],
            std::to_string(stock->id));
  // A session that runs past midnight is split there into two ranges joined by a bar.
  EXPECT_EQ(s.feed.tradeTime(), QStringLiteral("21:30-23:59|00:00-04:00"));
  EXPECT_EQ(s.decimal, 3);
  EXPECT_FALSE(s.showDelay());  // real-time quotes
  EXPECT_TRUE(stock->detail().moneyType.has_value());
  EXPECT_TRUE(stock->detail().averagePrice.has_value());

  // Tabs: the stock's periods, then an index's.
  const struct {
    // The stock rows stand together before the index rows, so the loop need not switch back. Tab 6
    // appears in both groups because it must send 24 for a stock but 720 for an index.
    int tab;
    bool isIndex;
    const char* klineType;
  } tabs[] = {{3, false, "10"}, {6, false, "24"}, {2, true, "30"}, {6, true, "720"}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.klineType);
    if (t.isIndex != s.isIndex) {
      // The reload asks again for the tab shown; its reply comes first.
      logic.reload(t.isIndex);
      ASSERT_TRUE(answered());
    }
    logic.changeKChartType(t.tab);
    ASSERT_TRUE(answered());
    // The tab is compared too, since bars left from the previous tab would satisfy a plain check
    // for a value.
    ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam() && s.feed.kLineParam()->tab == t.tab; }, 10000));
    EXPECT_EQ(queried(kKLine, QStringLiteral("klineType")), QString::fromLatin1(t.klineType));
    EXPECT_EQ(queried(kKLine, QStringLiteral("limit")), QStringLiteral("200"));
    EXPECT_FALSE(s.feed.kLineParam()->list.isEmpty());
  }
  EXPECT_EQ(s.kChartType().at(2), QStringLiteral("30分钟"));
}

TEST_F(StockSandboxTest, PushesMoveTheQuoteTheIntradayLineAndTheDailyBar) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  StockLogic& logic = startPage();
  const StockState& s = logic.state();
  const std::shared_ptr<StockInfo> stock = usStock(1);
  logic.onStockClick(stock);
  ASSERT_TRUE(waitUntil([&] { return s.feed.minuteParam().has_value(); }, 10000));
  http_.post(base(), QStringLiteral("__sandbox/socket/quote-rate"), Json{{"ms", 50}});

  // The pushed price flickers every second, day and night: the intraday
  // line's last point and then the daily bar follow it.
  const double loaded = s.feed.minuteParam()->list.last().price;
  // Both halves are needed: the price must have left its loaded value, which shows a push arrived,
  // and must equal the quote's, which shows the two move together.
  ASSERT_TRUE(waitUntil(
      [&] {
        const double price = s.feed.minuteParam()->list.last().price;
        return price != loaded && price == stock->lastPrice.toDouble();
      },
      20000));
  EXPECT_TRUE(stock->detail().lastQty.has_value());
  EXPECT_GT(stock->bidPrices.first(), 0);

  logic.changeKChartType(6);
  ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam().has_value(); }, 10000));
  const double close = s.feed.kLineParam()->list.last().close;
  ASSERT_TRUE(waitUntil(
      [&] {
        const KLineInfo& last = s.feed.kLineParam()->list.last();
        return last.close != close && last.close == stock->lastPrice.toDouble();
      },
      20000));
  // A close above the old high must raise it: with a high of 10.0 and a push of 10.2, the bar's
  // high has to reach at least 10.2.
  EXPECT_GE(s.feed.kLineParam()->list.last().high, stock->lastPrice.toDouble());
}

TEST_F(StockSandboxTest, ALateChartReplyOfThePreviousTabIsDropped) {
  StockLogic& logic = startPage();
  const StockState& s = logic.state();
  logic.onStockClick(shanghaiStock());
  ASSERT_TRUE(waitUntil([&] { return !s.feed.tradeTime().isEmpty(); }, 10000));

  // The hourly bars come late, after the daily ones were drawn.
  fault(kKLine, Json{{"delayMs", 1500}});
  logic.changeKChartType(5);
  // Lets the hourly request go out first and take the delay, before the daily one follows.
  testing_support::spin(100);
  logic.changeKChartType(6);
  ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam().has_value(); }, 10000));
  // Outlasts the 1500 ms delay, so an hourly reply wrongly accepted would have replaced the daily
  // bars by now.
  testing_support::spin(2000);
  const QList<KLineInfo>& bars = s.feed.kLineParam()->list;
  // Fatal, because the bars are indexed next. The limit there is 72,000,000 ms: bars an hour apart
  // give 3,600,000 and fail, bars a day apart give 86,400,000 and pass.
  ASSERT_GE(bars.size(), 3);
  // Daily bars lie a day or more apart; hourly ones would not.
  EXPECT_GE(bars[1].time - bars[0].time, 20 * 3600 * 1000LL);
}

TEST_F(StockSandboxTest, ALateSnapshotOfThePreviousStockIsDropped) {
  StockLogic& logic = startPage();
  const StockState& s = logic.state();
  // Two stocks whose prices lie far apart.
  const std::shared_ptr<StockInfo> first = shanghaiStock(0);
  std::shared_ptr<StockInfo> second;
  std::optional<RespStockTick> quotes;
  QString contract;
  for (int row = 0; row < 40; ++row) contract += shanghaiStock(row)->innerCode + QLatin1Char(',');
  // The prices are fetched apart from the page, so the update times of both stocks can still show
  // which snapshot the page applied.
  MarketApi::getStockTick(&context_, contract, 2, [&](const RespStockTick& r) { quotes = r; }, {});
  ASSERT_TRUE(waitUntil([&] { return quotes.has_value(); }, 10000));
  const auto priceOf = [&](const QString& code) {
    for (const TickInfo& tick : quotes->data)
      if (tick.ContractNo1 == code) return tick.QLastPrice.toDouble();
    return 0.0;
  };
  const double firstPrice = priceOf(first->innerCode);
  // Row 0 is the first stock itself. With a first price of 10, the search stops at the first row
  // below 5 or above 15.
  for (int row = 1; row < 40 && !second; ++row)
    if (std::abs(priceOf(shanghaiStock(row)->innerCode) - firstPrice) > firstPrice * 0.5) second = shanghaiStock(row);
  ASSERT_TRUE(second);
  const double secondPrice = priceOf(second->innerCode);

  fault(kTick, Json{{"delayMs", 1500}});
  logic.onStockClick(first);
  testing_support::spin(100);
  logic.onStockClick(second);
  ASSERT_TRUE(waitUntil([&] { return !second->updateTime.isEmpty(); }, 10000));
  testing_support::spin(2000);
  // The price may have moved since it was fetched, so the nearer one decides: with 10 and 20, a
  // shown 19.8 is 0.2 from the second and 9.8 from the first.
  const double shown = s.stockInfo->lastPrice.toDouble();
  EXPECT_EQ(s.stockInfo, second);
  EXPECT_LT(std::abs(shown - secondPrice), std::abs(shown - firstPrice)) << shown;
  // The late reply must not even be written into the stock it belongs to.
  EXPECT_TRUE(first->updateTime.isEmpty());
}

}  // namespace
