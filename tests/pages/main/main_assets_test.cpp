// Position figures, the HKD unit assets and the rate look-ups, and how pushed
// quotes move them.
#include <cmath>

#include "common/tool/app_tool.h"
#include "common/tool/rate_util.h"
#include "main_logic_test_support.h"
#include "pages/splash/option_rate.h"
#include "pages/splash/splash_logic.h"

namespace {

using main_testing::MainLogicTest;

RateMap rates(std::initializer_list<std::pair<const char*, const char*>> entries) {
  RateMap map;
  for (const auto& [name, value] : entries) {
    RateInfo rate;
    rate.name = QString::fromLatin1(name);
    rate.value = QString::fromLatin1(value);
    map.putIfAbsent(rate.name, rate);
  }
  return map;
}

const RateMap kRates = rates({{"RATE_USD_HKD_STOCK_SELL", "7.8"},
                              {"RATE_USD_HKD_STOCK_BUY", "7.9"},
                              {"RATE_CNY_HKD_STOCK_SELL", "1.08"},
                              {"RATE_CNY_HKD_STOCK_BUY", ""}});

StockPositionInfo position(const char* code, qint64 type, qint64 openType, double avg, qint64 count, double last,
                           qint64 beginCount, double hkdCost, double margin = 0.5, qint64 stockType = 1) {
  StockPositionInfo p;
  p.innerCode = QString::fromLatin1(code);
  p.type = type;
  p.openType = openType;
  p.avgPrice = avg;
  p.holdCount = count;
  p.lastprice = last;
  p.beginCount = beginCount;
  p.hkdTotalValue = hkdCost;
  p.marginRate = margin;
  p.stockType = stockType;
  return p;
}

TEST(RateLookups, MissingOrEmptyRatesCountAsOne) {
  struct Case {
    const char* what;
    double sell, buy;
    int type;
  };
  const Case cases[] = {
      {"US", 7.8, 7.9, 2},
      {"Shanghai/Shenzhen: buy rate empty", 1.08, 1, 3},
      {"Hong Kong", 1, 1, 1},
      {"unknown type", 1, 1, 9},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(getSellRate(c.type, kRates), c.sell) << c.what;
    EXPECT_DOUBLE_EQ(getBuyRate(c.type, kRates), c.buy) << c.what;
  }
  EXPECT_DOUBLE_EQ(getSellRate(2, RateMap{}), 1);
  EXPECT_DOUBLE_EQ(getSellRate(2, rates({{"RATE_USD_HKD_STOCK_SELL", "n/a"}})), 1);
}

// The splash controller of a finished start-up.
class QuietSplash : public SplashLogic {
 public:
  void onInit() override {}
};

TEST(RateLookups, OptionRateReadsTheSplashRatesByName) {
  SplashLogic& splash = platform::Get::put<SplashLogic>(std::unique_ptr<SplashLogic>(new QuietSplash));
  splash.state().rateMaps = rates({{"RATE_CNH_HKD_STOCK_SELL", "1.09"}});
  EXPECT_DOUBLE_EQ(getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL")), 1.09);
  EXPECT_DOUBLE_EQ(getOptionRate(QStringLiteral("USD"), QStringLiteral("HKD"), QStringLiteral("SELL")), 1);
  platform::Get::reset();
}

TEST(PositionFigures, LongShortAndHongKongPositions) {
  struct Case {
    const char* what;
    StockPositionInfo p;
    double price;
    double holdYk, totalValue, ykRate, todayYk, hkdHoldYk, baseTotalValue;
  };
  const Case cases[] = {
      // Long US: valued at the sell rate 7.8.
      {"long US", position("AAPL", 2, 1, 10, 100, 11, 100, 7800), 12, 200, 1200, 20, 100, 1560, 9360},
      // Short US: the buy rate 7.9; holdCount keeps the server's sign and
      // holdYk carries no direction factor, ykRate does.
      {"short US", position("TSLA", 2, 2, 10, -50, 9, -50, -3950), 8, 100, -400, 20, 50, 790, -3160},
      // Hong Kong, 100 of the 200 bought today for 30,000: rate 1.
      {"long HK", position("00700", 1, 1, 300, 200, 310, 100, 60000), 320, 4000, 64000, 100.0 * 20 / 300, 3000,
       4000, 64000},
  };
  for (Case c : cases) {
    if (c.p.innerCode == QLatin1String("00700")) c.p.todaybuyvalue = 30000;
    MainLogic::calculatePositionFigures(c.p, c.price, kRates);
    EXPECT_DOUBLE_EQ(c.p.holdYk, c.holdYk) << c.what;
    EXPECT_DOUBLE_EQ(c.p.totalValue, c.totalValue) << c.what;
    EXPECT_DOUBLE_EQ(c.p.ykRate, c.ykRate) << c.what;
    EXPECT_DOUBLE_EQ(c.p.hkdHoldYk, c.hkdHoldYk) << c.what;
    EXPECT_DOUBLE_EQ(c.p.baseTotalValue, c.baseTotalValue) << c.what;
    EXPECT_DOUBLE_EQ(c.p.todayYk, c.todayYk) << c.what;
  }
}

TEST(PositionFigures, AZeroAveragePriceGivesNoRatioNotInfinity) {
  StockPositionInfo p = position("GIFT", 1, 1, 0, 100, 0, 0, 0);
  MainLogic::calculatePositionFigures(p, 5, kRates);
  EXPECT_FALSE(std::isinf(p.ykRate));
  EXPECT_EQ(AppTool::formatMoney(p.ykRate, 2), "--");
  EXPECT_DOUBLE_EQ(p.holdYk, 500);
}

PositionMap mapOf(std::initializer_list<StockPositionInfo> positions) {
  PositionMap map;
  for (const StockPositionInfo& p : positions) map.putIfAbsent(p.innerCode, std::make_shared<StockPositionInfo>(p));
  return map;
}

UnitAssetInfo hkdAsset() {
  UnitAssetInfo a;
  a.currency = QStringLiteral("HKD");
  a.realcash = 100000;
  a.frozencash = 1000;
  a.wtbzj = 500;
  a.lastdaycash = 90000;
  a.todayDeposit = 5000;
  a.todayWithdrawal = 2000;
  a.lastdayFrozenCash = 300;
  a.transfercash = 100;
  a.netIncome = 80000;
  a.totalTransfercash = 400;
  return a;
}

TEST(HkdAssets, RecomputedFromThePositionsStepByStep) {
  PositionMap positions = mapOf({position("AAPL", 2, 1, 10, 100, 11, 100, 7800, 0.5, 4),
                                 position("TSLA", 2, 2, 10, -50, 9, -50, -3950, 0.5, 1),
                                 position("NOPRICE", 1, 1, 5, 100, 5, 100, 500, 0.5, 5)});
  MainLogic::calculatePositionFigures(**positions.find("AAPL"), 12, kRates);
  MainLogic::calculatePositionFigures(**positions.find("TSLA"), 8, kRates);
  // NOPRICE has had no price yet: its figures stay 0 and add nothing.
  UnitAssetInfo a = hkdAsset();
  MainLogic::recomputeHkdAsset(a, positions);

  EXPECT_DOUBLE_EQ(a.holdyk, 1560 + 790);
  EXPECT_DOUBLE_EQ(a.totalValue, 9360 - 3160);
  EXPECT_DOUBLE_EQ(a.totalValuecy, 9360);  // growth boards (stock types 4 and 5) only
  EXPECT_DOUBLE_EQ(a.wccash, 9360 * 0.5 - 3160 * 0.5 + 500);
  EXPECT_DOUBLE_EQ(a.currentCash, 100000 + 2350 - 1000);
  EXPECT_DOUBLE_EQ(a.fycash, 101350 - 3600);
  EXPECT_DOUBLE_EQ(a.riskRate, 3600.0 / 101350);
  EXPECT_DOUBLE_EQ(a.todayyk, 101350 - 90000 - 5000 + 2000 + 1000 - 300 - 100);
  EXPECT_DOUBLE_EQ(a.totalyk, 101350 - 80000 + 1000 - 400);
}

TEST(HkdAssets, NoCurrentCashGivesNoRiskRate) {
  UnitAssetInfo a;
  a.wtbzj = 10;
  MainLogic::recomputeHkdAsset(a, PositionMap{});
  EXPECT_DOUBLE_EQ(a.currentCash, 0);
  EXPECT_FALSE(std::isinf(a.riskRate));
  EXPECT_EQ(AppTool::formatMoney(a.riskRate * 100, 2), "--");
}

// ---- Live updates -------------------------------------------------------------

class LivePositionsTest : public MainLogicTest {
 protected:
  void SetUp() override {
    MainLogicTest::SetUp();
    splash_.rateMaps = kRates;
    MainLogic& l = open();
    MainState& s = l.state();
    s.positionList = mapOf({position("AAPL", 2, 1, 10, 100, 11, 100, 7800), position("HOLD", 1, 1, 5, 10, 5, 10, 50)});
    (*s.positionList.find("AAPL"))->currentPrice = 12;
    s.hkdUnitAsset = std::make_shared<UnitAssetInfo>(hkdAsset());
    l.calculationStockInitYK();
    l.watch(&window_, {main_update::kUnitAsset}, [this] { ++assetRebuilds_; });
    l.watch(&window_, {main_update::kPositionList}, [this] { ++positionRebuilds_; });
  }
  void push(const char* code, double last) {
    eventbus().fire(EventMarket{quote(code, last)});
    deliver();
  }
  const StockPositionInfo& held(const char* code) { return **logic().state().positionList.find(code); }
  int assetRebuilds_ = 0;
  int positionRebuilds_ = 0;
};

TEST_F(LivePositionsTest, AReloadValuesPricedPositionsOnlyAndTheAssetsFollow) {
  EXPECT_DOUBLE_EQ(held("AAPL").hkdHoldYk, 1560);
  EXPECT_DOUBLE_EQ(held("HOLD").hkdHoldYk, 0);  // no price yet
  EXPECT_DOUBLE_EQ(logic().state().hkdUnitAsset->holdyk, 1560);
}

TEST_F(LivePositionsTest, APushedPriceMovesItsPositionAndTheHkdAssets) {
  push("AAPL", 13.0004);  // 13.000 to three decimals
  EXPECT_DOUBLE_EQ(held("AAPL").currentPrice, 13);
  EXPECT_DOUBLE_EQ(held("AAPL").hkdHoldYk, 13 * 7.8 * 100 - 7800);
  EXPECT_DOUBLE_EQ(logic().state().hkdUnitAsset->holdyk, 13 * 7.8 * 100 - 7800);
  EXPECT_EQ(assetRebuilds_, 1);
  EXPECT_EQ(positionRebuilds_, 1);

  // A zero-priced position gets its figures from its first quote.
  push("HOLD", 6);
  EXPECT_DOUBLE_EQ(held("HOLD").hkdHoldYk, 6 * 10 - 50);
}

TEST_F(LivePositionsTest, QuotesThatDoNotMoveAHeldPriceChangeNothing) {
  push("AAPL", 12.0004);  // same price to three decimals
  push("OTHER", 99);      // not held
  EXPECT_DOUBLE_EQ(held("AAPL").currentPrice, 12);
  EXPECT_EQ(assetRebuilds_, 0);
  EXPECT_EQ(positionRebuilds_, 0);
}

TEST_F(LivePositionsTest, SelectionMovesFromRowToRow) {
  MainState& s = logic().state();
  const auto aapl = *s.positionList.find("AAPL");
  const auto hold = *s.positionList.find("HOLD");
  logic().onPositionClick(aapl);
  logic().onPositionClick(aapl);
  EXPECT_TRUE(aapl->selected);
  logic().onPositionClick(hold);
  EXPECT_FALSE(aapl->selected);
  EXPECT_TRUE(hold->selected);
  EXPECT_EQ(positionRebuilds_, 3);
}

TEST_F(MainLogicTest, OptionPricesFollowTheirQuotes) {
  MainLogic& l = open();
  auto option = std::make_shared<TradeOptionModel>();
  option->innerCode = QStringLiteral("AAPL");
  l.state().optionList = {option};
  int rebuilds = 0;
  l.watch(&window_, {main_update::kOptionList}, [&] { ++rebuilds; });
  eventbus().fire(EventMarket{quote("AAPL", 15.5)});
  eventbus().fire(EventMarket{quote("MSFT", 1)});
  deliver();
  EXPECT_DOUBLE_EQ(option->price, 15.5);
  EXPECT_EQ(rebuilds, 1);
}

}  // namespace
