// The trade screen against the sandbox's real servers: what a picked stock
// loads, a stock picked twice, a reload keeping the chart tab, late replies of
// a stock or tab no longer shown dropped, and, end to end, a stock clicked in
// the screen's watchlist panel charted and moved by pushed quotes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "common/config/app_theme.h"
#include "common/tool/decimal_format.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_state.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/trade_page.h"
#include "pages/trade/trade_screen_pick.h"
#include "pages/trade/widget/trade_mini_chart.h"
#include "platform/get.h"
#include "support/market_data_sandbox_fixture.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/market_table_view.h"
#include "widgets/optioanl_list_view.h"

namespace {

using sandbox_test::Json;
using testing_support::spin;
using testing_support::waitUntil;

const QString kKLine = QStringLiteral("HqQueryApi/GetCurrentKline");
const QString kMinute = QStringLiteral("HqQueryApi/GetCurrentFenShi");
const QString kTick = QStringLiteral("HqQueryApi/GetTick");

class TradeSandboxTest : public market_testing::MarketDataSandboxTest<api_testing::SignedInSandboxTest> {
 protected:
  void SetUp() override {
    MarketDataSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    // The screen finds picked stocks in the registered start-up cache.
    platform::Get::put<SplashLogic>().state().stockListMaps = splash_.state().stockListMaps;
    platform::Get::put<OptionalLogic>(std::make_unique<OptionalLogic>(splash_.state()));
  }
  void TearDown() override {
    window_.reset();
    platform::Get::remove<MainLogic>();
    platform::Get::remove<TradeLogic>();
    platform::Get::remove<OptionalLogic>();
    platform::Get::remove<SplashLogic>();
    MarketDataSandboxTest::TearDown();
  }

  TradeLogic& start() { return platform::Get::put<TradeLogic>(); }

  std::shared_ptr<StockInfo> stockOf(const StockMap& map, int row) { return (map.begin() + row)->second; }
  std::shared_ptr<StockInfo> hkStock(int row = 0) { return stockOf(splash_.state().hkStockListMaps, row); }
  std::shared_ptr<StockInfo> shanghaiStock(int row = 0) { return stockOf(splash_.state().hsStockListMaps, row); }

  QString queried(const QString& path, const QString& key) {
    const Json last = lastRequest(path);
    if (!last.is_object() || !last.contains("query") || !last["query"].is_string()) return {};
    return QUrlQuery(QString::fromStdString(last["query"].get<std::string>())).queryItemValue(key, QUrl::FullyDecoded);
  }

  std::unique_ptr<QWidget> window_;
};

TEST_F(TradeSandboxTest, APickedStockLoadsItsSnapshotHoursAndIntradayAndPickingItAgainLoadsNothing) {
  TradeLogic& logic = start();
  const TradeState& s = logic.state();
  const std::shared_ptr<StockInfo> stock = hkStock();

  logic.clickOptionList(stock->innerCode);
  EXPECT_EQ(s.stockInfo, stock);
  ASSERT_TRUE(waitUntil([&] { return s.feed.minuteParam().has_value() && !stock->updateTime.isEmpty(); }, 10000));
  EXPECT_EQ(queried(kTick, QStringLiteral("contractNo")), stock->innerCode);
  EXPECT_EQ(queried(kTick, QStringLiteral("businType")), QStringLiteral("5"));
  EXPECT_EQ(queried(kMinute, QStringLiteral("contractNo")), stock->innerCode);
  EXPECT_EQ(queried(kMinute, QStringLiteral("isDelay")), QStringLiteral("1"));
  const Json hours = lastRequest(QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"))["json"];
  EXPECT_EQ(hours["id"], std::to_string(stock->id));
  EXPECT_EQ(hours["type"], 3);
  EXPECT_EQ(s.fixed, 3);
  ASSERT_TRUE(answered());

  // The same stock again asks for nothing.
  logic.onStockClick(stock);
  EXPECT_FALSE(loadingShown());

  // The hourly tab; its bars keep period tab 1 for their labels.
  logic.changeKChartType(5);
  ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam().has_value(); }, 10000));
  EXPECT_EQ(queried(kKLine, QStringLiteral("klineType")), QStringLiteral("60"));
  EXPECT_EQ(queried(kKLine, QStringLiteral("limit")), QStringLiteral("200"));
  EXPECT_EQ(s.feed.kLineParam()->tab, 1);
  ASSERT_TRUE(answered());

  // A reload loads the same stock again and keeps the tab.
  logic.reload();
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam().has_value(); }, 10000));
  EXPECT_EQ(s.kChartSelectedType(), 5);
  EXPECT_EQ(s.stockInfo, stock);

  // An inner code the stock cache lacks leaves the shown stock.
  logic.clickOptionList(QStringLiteral("NOSUCH_103"));
  EXPECT_EQ(s.stockInfo, stock);
}

TEST_F(TradeSandboxTest, ListsFormsAndOptionTabsReachTheScreenOnlyWhileItIsOpen) {
  EXPECT_FALSE(TradeScreenPick::pick(hkStock()->innerCode)) << "no screen yet";
  TradeLogic& logic = start();
  EXPECT_TRUE(TradeScreenPick::pick(hkStock()->innerCode));
  EXPECT_EQ(logic.state().stockInfo, hkStock());
  ASSERT_TRUE(answered());

  platform::Get::remove<TradeLogic>();
  EXPECT_FALSE(TradeScreenPick::pick(hkStock(1)->innerCode)) << "a closed screen answers no more";
}

TEST_F(TradeSandboxTest, LateChartRepliesOfAStockOrTabNoLongerShownAreDropped) {
  TradeLogic& logic = start();
  const TradeState& s = logic.state();
  const std::shared_ptr<StockInfo> first = shanghaiStock(0);
  const std::shared_ptr<StockInfo> second = hkStock(3);

  // The first stock's intraday comes late, after the second's was drawn.
  fault(kMinute, Json{{"delayMs", 1500}});
  logic.onStockClick(first);
  spin(100);
  logic.onStockClick(second);
  ASSERT_TRUE(waitUntil([&] { return s.feed.minuteParam().has_value(); }, 30000));
  const MinuteChartParamInfo shown = *s.feed.minuteParam();
  spin(2000);
  ASSERT_TRUE(s.feed.minuteParam().has_value());
  EXPECT_EQ(s.feed.minuteParam()->list.size(), shown.list.size());
  EXPECT_EQ(s.feed.minuteParam()->list.first().price, shown.list.first().price);
  EXPECT_EQ(s.stockInfo, second);

  // The minute bars come late, after the daily ones were drawn.
  fault(kKLine, Json{{"delayMs", 1500}});
  logic.changeKChartType(1);
  spin(100);
  logic.changeKChartType(6);
  ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam().has_value(); }, 10000));
  spin(2000);
  const QList<KLineInfo>& bars = s.feed.kLineParam()->list;
  ASSERT_GE(bars.size(), 3);
  // Daily bars lie a day or more apart; minute bars would not.
  EXPECT_GE(bars[1].time - bars[0].time, 20 * 3600 * 1000LL);
}

TEST_F(TradeSandboxTest, AStockClickedInTheWatchlistPanelIsChartedAndMovedByPushes) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  // The screen's list tabs read the main window's controller.
  platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash_.state()));
  window_ = std::make_unique<QWidget>();
  AppTheme::apply(window_.get());
  auto* page = new TradePage(window_.get());
  window_->resize(1366, 800);
  page->resize(window_->size());
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  const TradeState& s = page->logic().state();

  // The trade screen is shown: the watchlist loads.
  eventbus().fire(EventPageViewChange{double(MainState::kTradePage), false});
  auto* panel = page->findChild<OptionalListView*>(QStringLiteral("tradeOptionalList"));
  ASSERT_TRUE(panel);
  MarketTableView* table = panel->table();
  ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0; }, 30000));
  ASSERT_TRUE(s.isActive);

  const QRect row = table->visualRect(table->model()->index(0, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
  ASSERT_TRUE(waitUntil([&] { return s.stockInfo != nullptr; }, 30000));
  EXPECT_EQ(s.stockInfo, *splash_.state().stockListMaps.find(s.stockInfo->innerCode));
  ASSERT_TRUE(waitUntil([&] { return s.feed.minuteParam().has_value(); }, 30000));
  TradeMiniChart* chart = page->stockChart();
  ASSERT_TRUE(waitUntil([&] { return chart->shownChart()->objectName() == QStringLiteral("tradeMinuteChart"); }));
  EXPECT_EQ(chart->headTexts()[0]->text(), s.stockInfo->code);

  http_.post(base(), QStringLiteral("__sandbox/socket/quote-rate"), Json{{"ms", 50}});
  const QString before = chart->headTexts()[2]->text();
  const double loaded = s.feed.minuteParam()->list.last().price;
  ASSERT_TRUE(waitUntil(
      [&] {
        const double price = s.feed.minuteParam()->list.last().price;
        return price != loaded && chart->headTexts()[2]->text() != before;
      },
      20000));
  // The head is repainted once per frame while the stock's record takes each
  // push at once: with pushes every 50 ms a loaded machine may never paint
  // between two of them. Once the stream is quiet the head shows the record.
  http_.post(base(), QStringLiteral("__sandbox/socket/quote-rate"), Json{{"ms", 60000}});
  EXPECT_TRUE(waitUntil(
      [&] { return chart->headTexts()[2]->text() == decimal::fixedText(s.stockInfo->lastPrice.toDouble(), s.fixed); },
      10000))
      << chart->headTexts()[2]->text().toStdString() << " vs " << s.stockInfo->lastPrice.toString().toStdString();
}

}  // namespace
