// The rate look-ups, and how the shell keeps positions and HKD assets moving
// with pushed quotes (the arithmetic itself: position_book_test.cpp).

#include "common/tool/rate_util.h"
#include "main_logic_test_support.h"
#include "test_rates.h"

namespace {

using main_testing::MainLogicTest;

using main_testing::kRates;
using main_testing::rates;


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

TEST(RateLookups, OptionRateReadsTheRatesByName) {
  const RateMap optionRates = rates({{"RATE_CNH_HKD_STOCK_SELL", "1.09"}});
  EXPECT_DOUBLE_EQ(getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL"), optionRates),
                   1.09);
  EXPECT_DOUBLE_EQ(getOptionRate(QStringLiteral("USD"), QStringLiteral("HKD"), QStringLiteral("SELL"), optionRates),
                   1);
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

// ---- Live updates -------------------------------------------------------------

class LivePositionsTest : public MainLogicTest {
 protected:
  void SetUp() override {
    MainLogicTest::SetUp();
    splash_.rateMaps = kRates;
    MainLogic& l = open();
    MainState& s = l.state();
    s.positionList = PositionBook(mapOf({position("AAPL", 2, 1, 10, 100, 11, 100, 7800), position("HOLD", 1, 1, 5, 10, 5, 10, 50)}));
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
