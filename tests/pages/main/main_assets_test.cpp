// The rate look-ups, and how the shell keeps positions and HKD assets moving
// with pushed quotes (the arithmetic itself: position_book_test.cpp).

#include <utility>
#include <vector>

#include "common/tool/rate_util.h"
#include "main_logic_test_support.h"
#include "test_rates.h"

namespace {

using main_testing::MainLogicTest;

using main_testing::hkdAsset;
using main_testing::kRates;
using main_testing::rates;


// Checks the exchange rate look-ups on their own, then sends quotes over the event bus to an open
// shell and compares its positions and HKD assets with expected figures. The helpers here build
// position records and maps from literals. The live tests need a fixed order: rates before the
// shell opens, then positions and assets, then the first valuation, and only then the rebuild
// counters. The last test runs a second position book beside the shell as its reference.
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

TEST(RateLookups, MissingOrEmptyRatesAreUnknown) {
  struct Case {
    const char* what;
    std::optional<double> sell, buy;
    int type;
  };
  // An unknown type gets the rate 1.0 like Hong Kong, while a known market whose rate is empty
  // gives no value. A missing rate is thus never taken for 1.0.
  const Case cases[] = {
      {"US", 7.8, 7.9, 2},
      {"Shanghai/Shenzhen: buy rate empty", 1.08, std::nullopt, 3},
      {"Hong Kong", 1.0, 1.0, 1},
      {"unknown type", 1.0, 1.0, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getSellRate(c.type, kRates), c.sell) << c.what;
    EXPECT_EQ(getBuyRate(c.type, kRates), c.buy) << c.what;
  }
  EXPECT_EQ(getSellRate(2, RateMap{}), std::nullopt);
  // Text that is not a number counts as a missing rate, not as zero.
  EXPECT_EQ(getSellRate(2, rates({{"RATE_USD_HKD_STOCK_SELL", "n/a"}})), std::nullopt);
}

TEST(RateLookups, OptionRateReadsTheRatesByName) {
  const RateMap optionRates = rates({{"RATE_CNH_HKD_STOCK_SELL", "1.09"}});
  // The three parts make up the key: CNH, HKD and SELL read "RATE_CNH_HKD_STOCK_SELL". The USD key
  // is not in the map, so the second look-up gives no value.
  EXPECT_EQ(getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL"), optionRates), 1.09);
  EXPECT_EQ(getOptionRate(QStringLiteral("USD"), QStringLiteral("HKD"), QStringLiteral("SELL"), optionRates),
            std::nullopt);
}

PositionMap mapOf(std::initializer_list<StockPositionInfo> positions) {
  PositionMap map;
  // Each position is copied into a record of its own. Of two with the same code the first one
  // stays.
  for (const StockPositionInfo& p : positions) map.putIfAbsent(p.innerCode, std::make_shared<StockPositionInfo>(p));
  return map;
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
    // Runs once positions, prices and assets are all in place, since it values the positions and
    // sums them into the assets.
    l.calculationStockInitYK();
    // Watched only after the first valuation, so the counters hold nothing but rebuilds caused by
    // quotes.
    l.watch(&window_, {main_update::kUnitAsset}, [this] { ++assetRebuilds_; });
    l.watch(&window_, {main_update::kPositionList}, [this] { ++positionRebuilds_; });
  }
  // Fires and delivers at once, so each push is a delivery of its own.
  void push(const char* code, double last) {
    eventbus().fire(EventMarket{quote(code, last)});
    deliver();
  }
  // The code must be held, as the result of the look-up is dereferenced unchecked.
  const StockPositionInfo& held(const char* code) { return **logic().state().positionList.find(code); }
  int assetRebuilds_ = 0;
  int positionRebuilds_ = 0;
};

TEST_F(LivePositionsTest, AReloadValuesPricedPositionsOnlyAndTheAssetsFollow) {
  // 12 x 7.8 x 100 = 9360 at the sell rate, less the cost of 7800, gives 1560.
  EXPECT_DOUBLE_EQ(held("AAPL").hkdHoldYk, 1560);
  EXPECT_DOUBLE_EQ(held("HOLD").hkdHoldYk, 0);  // no price yet
  EXPECT_DOUBLE_EQ(logic().state().hkdUnitAsset->holdyk, 1560);
}

TEST_F(LivePositionsTest, APushedPriceMovesItsPositionAndTheHkdAssets) {
  push("AAPL", 13.0004);  // 13.000 to three decimals
  EXPECT_DOUBLE_EQ(held("AAPL").currentPrice, 13);
  // 10140 less 7800, so the gain rises from 1560 to 2340. HOLD still has no price and adds nothing
  // to the assets.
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
  // One rebuild per click: the second click on the same row counts too and leaves it selected.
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
  // No option has this code, and both quotes arrive in one delivery, so one rebuild is expected.
  eventbus().fire(EventMarket{quote("MSFT", 1)});
  deliver();
  EXPECT_DOUBLE_EQ(option->price, 15.5);
  EXPECT_EQ(rebuilds, 1);
}

// The HKD assets follow the quotes once per delivery of the bus, however many
// positions they moved, and come out as a recomputation from scratch gives
// them: the same quotes applied one by one to a book of fresh records, then
// the assets summed once. Compared exactly, since the sums must be taken in
// the same order.
TEST_F(MainLogicTest, AfterEachDeliveryTheHkdAssetsEqualARecomputationFromScratch) {
  using Quote = std::pair<const char*, double>;
  struct Case {
    const char* what;
    std::vector<std::vector<Quote>> deliveries;
    // The number of deliveries that move at least one held price. In the last case 13 and 8.25
    // move a position and MSFT is not held, which makes 2 out of 3.
    int rebuilds;
  };
  const Case cases[] = {
      {"one quote", {{{"AAPL", 13.1}}}, 1},
      {"a burst over several positions, one quoted three times",
       {{{"AAPL", 13.1}, {"TSLA", 7.77}, {"AAPL", 13.123}, {"600000", 11.57}, {"AAPL", 12.9996}}}, 1},
      {"deliveries one after another", {{{"AAPL", 13.1}}, {{"TSLA", 7.5}}, {{"00700", 330.2}, {"AAPL", 14}}}, 3},
      {"the first quote of an unpriced position", {{{"00700", 301.3}}}, 1},
      {"quotes that move nothing", {{{"AAPL", 12.0004}, {"MSFT", 99}}}, 0},
      {"a delivery that moves nothing between two that do", {{{"AAPL", 13}}, {{"MSFT", 1}}, {{"TSLA", 8.25}}}, 2},
  };
  // Growth boards, both directions, three markets, one not priced yet.
  const auto held = [] {
    // The records are built anew on every call, so the shell's book and the reference book share
    // none of them.
    StockPositionInfo aapl = position("AAPL", 2, 1, 10.37, 100, 11.2, 100, 7813.3, 0.5, 4);
    aapl.currentPrice = 12;
    StockPositionInfo tsla = position("TSLA", 2, 2, 10.11, -50, 9.3, -50, -3951.7, 0.3, 1);
    tsla.currentPrice = 8;
    StockPositionInfo sh = position("600000", 3, 1, 10.01, 300, 10.5, 300, 3107.9, 0.4, 5);
    sh.currentPrice = 11;
    const StockPositionInfo hk = position("00700", 1, 1, 300.2, 200, 310, 100, 60040, 0.5, 1);
    return QList<StockPositionInfo>{aapl, tsla, sh, hk};
  };
  for (const Case& c : cases) {
    splash_.rateMaps = kRates;
    MainLogic& l = open();
    MainState& s = l.state();
    s.positionList.replace(held());
    s.hkdUnitAsset = std::make_shared<UnitAssetInfo>(hkdAsset());
    l.calculationStockInitYK();
    int assetRebuilds = 0, positionRebuilds = 0;
    l.watch(&window_, {main_update::kUnitAsset}, [&] { ++assetRebuilds; });
    l.watch(&window_, {main_update::kPositionList}, [&] { ++positionRebuilds; });

    PositionBook fresh;
    fresh.replace(held());
    // Brings the reference to the same starting point as the shell after its first valuation.
    fresh.valueAtCurrentPrices(kRates);
    for (const std::vector<Quote>& delivery : c.deliveries) {
      for (const auto& [code, last] : delivery) {
        eventbus().fire(EventMarket{quote(code, last)});
        // The reference takes each quote at once, while the shell handles the whole batch in the
        // delivery below.
        fresh.applyPrice(code, last, kRates);
      }
      deliver();
    }
    UnitAssetInfo expected = hkdAsset();
    fresh.recomputeHkdAsset(expected);

    const UnitAssetInfo& a = *s.hkdUnitAsset;
    EXPECT_EQ(a.holdyk, expected.holdyk) << c.what;
    EXPECT_EQ(a.totalValue, expected.totalValue) << c.what;
    EXPECT_EQ(a.totalValuecy, expected.totalValuecy) << c.what;
    EXPECT_EQ(a.wccash, expected.wccash) << c.what;
    EXPECT_EQ(a.currentCash, expected.currentCash) << c.what;
    EXPECT_EQ(a.fycash, expected.fycash) << c.what;
    EXPECT_EQ(a.riskRate, expected.riskRate) << c.what;
    EXPECT_EQ(a.todayyk, expected.todayyk) << c.what;
    EXPECT_EQ(a.totalyk, expected.totalyk) << c.what;
    // The positions are compared one by one as well, because errors in two of them could cancel
    // out in the sums.
    for (const auto& [code, p] : fresh) {
      const StockPositionInfo& live = **s.positionList.find(code);
      EXPECT_EQ(live.currentPrice, p->currentPrice) << c.what << ": " << code.toStdString();
      EXPECT_EQ(live.hkdHoldYk, p->hkdHoldYk) << c.what << ": " << code.toStdString();
      EXPECT_EQ(live.baseTotalValue, p->baseTotalValue) << c.what << ": " << code.toStdString();
    }
    EXPECT_EQ(assetRebuilds, c.rebuilds) << c.what;
    EXPECT_EQ(positionRebuilds, c.rebuilds) << c.what;
    // The next round needs a new shell, and the watchers of this one refer to counters that end
    // with the round.
    platform::Get::remove<MainLogic>();
  }
}

}  // namespace
