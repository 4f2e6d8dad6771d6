// What the splash files from each start-up reply, and how the bar moves.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>

#include "pages/splash/splash_logic.h"
#include "platform/router.h"
#include "support/test_helpers.h"

namespace {

// Each test hands SplashLogic replies built in memory, as if a load had just come in, and reads
// the outcome from its SplashState, so no server is needed. The first fixture looks at the maps
// that filing fills and at the marks filing leaves on the shared StockInfo objects. The second
// records progress values and route names in one list, which pins their order against each other
// as well as their values. Replies handed to the handlers directly take effect before the call
// returns; filing in slices needs the event loop, so those tests wait for stockLoaded before they
// read the maps.
std::shared_ptr<StockInfo> item(const char* innerCode, const char* name, int type = 1, const char* marketNo = "103",
                                int state = 1) {
  return std::make_shared<StockInfo>(1, QString::fromUtf8(name), QStringLiteral("C"), QString::fromUtf8(innerCode),
                                     QString::fromUtf8(marketNo), type, JsonNumber(), JsonNumber(), JsonNumber(),
                                     JsonNumber(), state, 0, 0, std::nullopt);
}

// The lists are moved in, but the pointers inside them still share their objects with the test. A
// test that keeps its own pointer can therefore read kind and searchPinyin after filing, even for
// an entry that reached no map.
StockIndexInfo group(QList<std::shared_ptr<StockInfo>> stocks, QList<std::shared_ptr<StockInfo>> indexes = {},
                     QList<std::shared_ptr<StockInfo>> plates = {}, QList<std::shared_ptr<StockInfo>> hotPlates = {}) {
  StockIndexInfo g;
  g.stockList = std::move(stocks);
  g.stockIndexList = std::move(indexes);
  g.plateList = std::move(plates);
  g.hotPlateList = std::move(hotPlates);
  return g;
}

// Keys come in the map's own order, and QStringList compares position by position, so a comparison
// through this helper checks the order of filing as well as the content.
QStringList keys(const StockMap& map) { return map.keys(); }

class SplashCachesTest : public ::testing::Test {
 protected:
  SplashLogic logic_;
  // A reference into logic_, so it shows each later change without being fetched again. It has to
  // be declared after logic_, because members are initialised in the order of declaration.
  SplashState& s_ = logic_.state();
};

TEST_F(SplashCachesTest, FilesStocksByTypeAndMarketNumber) {
  RespStockIndex reply;
  // One item for each route through the filing. Type 3 goes to the hs map, 1 to hk and 2 to us,
  // while markets 101, 102, 104, 105 and 106 each have a map of their own. G has a type and a
  // market that match none of these, so it must show up in the full map alone.
  reply.data = {group({item("A", "甲", 3, "101"), item("B", "乙", 3, "102"), item("C", "丙", 1, "103"),
                       item("D", "丁", 2, "104"), item("E", "戊", 2, "105"), item("F", "己", 2, "106"),
                       item("G", "庚", 7, "999")})};
  logic_.onStockIndex(reply);

  EXPECT_EQ(keys(s_.stockListMaps), (QStringList{"A", "B", "C", "D", "E", "F", "G"}));
  EXPECT_EQ(keys(s_.hsStockListMaps), (QStringList{"A", "B"}));
  EXPECT_EQ(keys(s_.hkStockListMaps), (QStringList{"C"}));
  EXPECT_EQ(keys(s_.usStockListMaps), (QStringList{"D", "E", "F"}));
  EXPECT_EQ(keys(s_.hStockListMaps), (QStringList{"A"}));
  EXPECT_EQ(keys(s_.sStockListMaps), (QStringList{"B"}));
  EXPECT_EQ(keys(s_.mStockListMaps), (QStringList{"D"}));
  EXPECT_EQ(keys(s_.nyStockListMaps), (QStringList{"E"}));
  EXPECT_EQ(keys(s_.naStockListMaps), (QStringList{"F"}));
  EXPECT_TRUE(s_.stockIndexListMaps.isEmpty());
  EXPECT_TRUE(s_.hotPlateListMaps.isEmpty());
  // One object in every map that holds it, taken from the reply itself.
  EXPECT_EQ(s_.stockListMaps.value("A").get(), reply.data[0].stockList[0].get());
  EXPECT_EQ(s_.hsStockListMaps.value("A").get(), s_.hStockListMaps.value("A").get());
  // Filing writes the kind into the object: 1 for a stock, and in the next test 2 for an index and
  // 3 for a hot plate.
  EXPECT_EQ(s_.stockListMaps.value("A")->kind, 1);
  EXPECT_TRUE(s_.stockLoaded);
  EXPECT_EQ(s_.progress, 25);
}

TEST_F(SplashCachesTest, OnlyListedStocksButEveryIndexAndHotPlate) {
  // State 2 on the stock and on the index, and state 0 on the hot plate: the same field that keeps
  // the stock out must not keep the other two out.
  auto delisted = item("X", "退市", 1, "103", 2);
  auto index = item("I", "恒生指数", 1, "103", 2);
  auto hot = item("H", "热门", 1, "103", 0);
  auto plate = item("P", "板块");
  RespStockIndex reply;
  reply.data = {group({delisted, item("S", "正常")}, {index}, {plate}, {hot})};
  logic_.onStockIndex(reply);

  EXPECT_EQ(keys(s_.stockListMaps), (QStringList{"S", "I", "H"}));
  EXPECT_FALSE(s_.hkStockListMaps.contains("X"));
  // A stock that is passed over stays untouched: it gets neither a kind nor a search text.
  EXPECT_FALSE(delisted->kind.has_value());
  EXPECT_TRUE(delisted->searchPinyin.isEmpty());
  EXPECT_EQ(keys(s_.stockIndexListMaps), (QStringList{"I"}));
  EXPECT_EQ(keys(s_.hotPlateListMaps), (QStringList{"H"}));
  EXPECT_EQ(index->kind, 2);
  EXPECT_EQ(hot->kind, 3);
  // Plates are carried by the reply but filed nowhere.
  EXPECT_FALSE(s_.stockListMaps.contains("P"));
  EXPECT_FALSE(plate->kind.has_value());
}

TEST_F(SplashCachesTest, TheFirstEntryOfAKeyWinsInEveryMap) {
  // Key K is given four times: twice in one stock list, once as an index and once in a later
  // group. Whichever map is asked, the stock named here must be the one it holds, compared by
  // address because the key cannot tell them apart.
  auto first = item("K", "第一", 3, "101");
  auto second = item("K", "第二", 3, "101");
  auto indexTwin = item("K", "指数");
  auto laterGroup = item("K", "后来", 3, "101");
  auto firstIndex = item("I", "指数一");
  auto secondIndex = item("I", "指数二");
  RespStockIndex reply;
  reply.data = {group({first, second}, {indexTwin, firstIndex, secondIndex}), group({laterGroup})};
  logic_.onStockIndex(reply);

  // These are the three maps a stock of type 3 on market 101 enters, so the rule is checked for
  // the full list, the type and the market.
  for (const StockMap* map : {&s_.stockListMaps, &s_.hsStockListMaps, &s_.hStockListMaps}) {
    ASSERT_TRUE(map->contains("K"));
    EXPECT_EQ(map->value("K").get(), first.get());
  }
  EXPECT_EQ(s_.stockListMaps.size(), 2);  // K and I
  // An index sharing a stock's inner code leaves the stock in the full map.
  EXPECT_EQ(s_.stockIndexListMaps.value("K").get(), indexTwin.get());
  EXPECT_EQ(s_.stockIndexListMaps.value("I").get(), firstIndex.get());

  RespStockMarket markets;
  const auto market = [](const char* id, const char* name) {
    StockMarketInfo info;
    info.id = QString::fromUtf8(id);
    info.name = QString::fromUtf8(name);
    return info;
  };
  // Markets follow the same rule: the second 101 is dropped instead of overwriting the name of the
  // first.
  markets.data = {market("101", "沪A"), market("101", "重复"), market("103", "港股")};
  logic_.onMarkets(markets);
  EXPECT_EQ(s_.marketMaps.keys(), (QStringList{"101", "103"}));
  EXPECT_EQ(s_.marketMaps.value("101").name, QStringLiteral("沪A"));

  RespRate rates;
  rates.data = {RateInfo{"RATE_USD_HKD_STOCK_BUY", "7.8"}, RateInfo{"RATE_USD_HKD_STOCK_BUY", "9"},
                RateInfo{"RATE_CNY_HKD_STOCK_SELL", ""}};
  logic_.onRates(rates);
  // The second value, 9, for the same rate name must not replace 7.8.
  EXPECT_EQ(s_.rateMaps.value("RATE_USD_HKD_STOCK_BUY").value, QStringLiteral("7.8"));
  EXPECT_EQ(s_.rateMaps.value("RATE_CNY_HKD_STOCK_SELL").value, QString());
  EXPECT_TRUE(s_.rateMaps.contains("RATE_CNY_HKD_STOCK_SELL"));
}

TEST_F(SplashCachesTest, EveryStockGetsItsSearchText) {
  auto chinese = item("A", "招商银行");
  auto latin = item("B", "Apple");
  RespStockIndex reply;
  reply.data = {group({chinese, latin})};
  logic_.onStockIndex(reply);
  // The search text is the initials followed by the full syllables, zsyh and then
  // zhaoshangyinhang, so typing either form can match. A Latin name has no syllables to shorten
  // and simply appears twice, with its capitals kept.
  EXPECT_EQ(chinese->searchPinyin, QStringLiteral("zsyhzhaoshangyinhang"));
  EXPECT_EQ(latin->searchPinyin, QStringLiteral("AppleApple"));
}

// More instruments than a slice takes (a slice of no time files the fewest
// a slice can), with keys given twice across slices and stocks in another
// state: filed in slices, the maps end as filed at once, and the load counts
// only once the last slice is in.
TEST_F(SplashCachesTest, AListFiledInSlicesEndsAsOneFiledAtOnce) {
  // Builds new objects on each call. Filing writes into the items, so two logics sharing one reply
  // would see each other's marks.
  const auto makeReply = [] {
    QList<std::shared_ptr<StockInfo>> stocks, indexes, plates;
    const char* markets[] = {"101", "102", "103", "104", "105", "106"};
    for (int i = 0; i < 20000; ++i) {
      // Keys repeat after 17000 items, so the last 3000 entries bring back S0 to S2999 many slices
      // after their first use. The repeats differ in type and market: S1 is type 2 on market 102
      // at i = 1, but type 1 on market 104 at i = 17001.
      const QByteArray key = "S" + QByteArray::number(i % 17000);
      stocks << item(key.constData(), "股票", 1 + i % 3, markets[i % 6], i % 40 == 0 ? 2 : 1);
    }
    // The indexes repeat I0 to I4. The hot plates reuse the stock keys S0 to S29, so they also
    // meet entries that were filed in earlier slices.
    for (int i = 0; i < 30; ++i) {
      indexes << item(("I" + QByteArray::number(i % 25)).constData(), "指数");
      plates << item(("S" + QByteArray::number(i)).constData(), "板块");
    }
    RespStockIndex reply;
    reply.data = {group(stocks), group({}, indexes, {}, plates)};
    return reply;
  };
  // Filed in a single call, this one is the reference for the sliced run.
  SplashLogic atOnce;
  atOnce.onStockIndex(makeReply());

  logic_.setFilingSliceNanos(0);
  logic_.fileStockIndexInSlices(makeReply());
  // The call returns with the load still open, so neither the flag nor the bar may have moved yet.
  EXPECT_FALSE(s_.stockLoaded);
  EXPECT_EQ(s_.progress, 0);
  ASSERT_TRUE(testing_support::waitUntil([&] { return s_.stockLoaded; }));
  EXPECT_EQ(s_.progress, 25);
  const SplashState& expected = atOnce.state();
  const std::pair<const StockMap*, const StockMap*> maps[] = {
      {&s_.stockListMaps, &expected.stockListMaps},         {&s_.hkStockListMaps, &expected.hkStockListMaps},
      {&s_.hsStockListMaps, &expected.hsStockListMaps},     {&s_.usStockListMaps, &expected.usStockListMaps},
      {&s_.hStockListMaps, &expected.hStockListMaps},       {&s_.sStockListMaps, &expected.sStockListMaps},
      {&s_.mStockListMaps, &expected.mStockListMaps},       {&s_.nyStockListMaps, &expected.nyStockListMaps},
      {&s_.naStockListMaps, &expected.naStockListMaps},     {&s_.stockIndexListMaps, &expected.stockIndexListMaps},
      {&s_.hotPlateListMaps, &expected.hotPlateListMaps}};
  // Keys and their order are compared, not addresses, since each logic was given objects of its
  // own.
  for (const auto& [filed, once] : maps) EXPECT_EQ(keys(*filed), keys(*once));
  // Guards the loop above, which would also pass if both sides had filed next to nothing.
  EXPECT_GT(s_.stockListMaps.size(), 10000);
  // The search is laid out slice by slice as well.
  const auto found = s_.stockSearchIndex.suggestions(QStringLiteral("gp"));
  EXPECT_EQ(found.size(), expected.stockSearchIndex.suggestions(QStringLiteral("gp")).size());
  qsizetype listedStocks = 0;
  // Indexes and hot plates sit in the full map too, with kinds 2 and 3. Counting kind 1 leaves the
  // stocks, all of which have the name that gp finds.
  for (const auto& [key, stock] : s_.stockListMaps) listedStocks += stock->kind == 1;
  EXPECT_EQ(found.size(), listedStocks);
}

// Between two slices the event loop turns for the timers too: a timer that
// comes due during a slice fires before the next one, so no two slices run
// back to back before it. (A slice of no time files 64 instruments.)
TEST_F(SplashCachesTest, ATimerFiresBetweenEveryTwoSlices) {
  QList<std::shared_ptr<StockInfo>> stocks;
  // The keys are all different and the stocks all listed, so the size of the full map is the
  // number of instruments filed so far.
  for (int i = 0; i < 3000; ++i) stocks << item(("S" + QByteArray::number(i)).constData(), "股票");
  RespStockIndex reply;
  reply.data = {group(stocks)};
  logic_.setFilingSliceNanos(0);
  qsizetype seen = 0;
  qsizetype mostBetweenTicks = 0;
  QTimer ticks;
  // A timer with interval 0 is due again on each turn of the event loop, so it can fire in every
  // gap the filing leaves.
  ticks.setInterval(0);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    // The growth since the previous tick. If two slices ran without a tick between them, it could
    // reach 128.
    mostBetweenTicks = std::max(mostBetweenTicks, s_.stockListMaps.size() - seen);
    seen = s_.stockListMaps.size();
  });
  ticks.start();
  logic_.fileStockIndexInSlices(reply);
  ASSERT_TRUE(testing_support::waitUntil([&] { return s_.stockLoaded; }));
  EXPECT_EQ(s_.stockListMaps.size(), 3000);
  // Without a tick during the filing the maximum would stay 0 and the upper limit below would
  // prove nothing.
  EXPECT_GT(mostBetweenTicks, 0);
  EXPECT_LE(mostBetweenTicks, 64);
}

TEST_F(SplashCachesTest, AccountOpeningListsCountOnlyWhenTheyRead) {
  // Here countrytype is text instead of a list. The whole reply is then refused: no configuration
  // is kept, and the bar stays at 0.
  logic_.onLoadInit(Json::ordered_json::parse(R"({"banktype": [], "countrytype": "none"})"));
  EXPECT_FALSE(s_.loadInitLoaded);
  EXPECT_FALSE(s_.loadInitConfig.has_value());
  EXPECT_EQ(s_.progress, 0);

  // Empty lists do read, so they count as a load in.
  logic_.onLoadInit(Json::ordered_json::parse(R"({"banktype": [], "countrytype": []})"));
  EXPECT_TRUE(s_.loadInitLoaded);
  ASSERT_TRUE(s_.loadInitConfig.has_value());
  EXPECT_TRUE(s_.loadInitConfig->banktype.isEmpty());
  EXPECT_EQ(s_.progress, 25);
}

// The bar for one to four loads in, in any order; the login route opens
// after the fourth, once.
class SplashProgressTest : public ::testing::Test {
 protected:
  // The first route is opened before routeChanged is connected, so "/" is not recorded and the
  // expected lists start with the bar's first value.
  SplashProgressTest()
      : router_({{QStringLiteral("/"), [] { return new QWidget; }},
                 {QStringLiteral("/login"), [] { return new QWidget; }}}) {
    router_.toNamed(QStringLiteral("/"));
    logic_.watch(&logic_, {}, [this] { bars_ << logic_.state().progress; });
    QObject::connect(&router_, &platform::Router::routeChanged, &router_,
                     [this](const QString& route) { bars_ << route; });
  }

  // One letter for each load, with any other letter standing for the account opening lists. The
  // replies are empty, which is enough for a load to count as in.
  void load(char which) {
    switch (which) {
      case 's': logic_.onStockIndex({}); break;
      case 'm': logic_.onMarkets({}); break;
      case 'r': logic_.onRates({}); break;
      default: logic_.onLoadInit(Json::ordered_json::parse(R"({"banktype": [], "countrytype": []})"));
    }
  }

  platform::Router router_;
  SplashLogic logic_;
  QVariantList bars_;
};

TEST_F(SplashProgressTest, RatesMarketsStocksThenListsGiveTheFourSteps) {
  for (char c : QByteArray("rmsl")) load(c);
  // The steps are 25, 30, 20 and 25 wide. The full bar is announced before the route changes, and
  // the splash stays on the stack beneath the login route.
  EXPECT_EQ(bars_, (QVariantList{25, 55, 75, 100, QStringLiteral("/login")}));
  EXPECT_EQ(router_.routeStack(), (QStringList{"/", "/login"}));
}

TEST_F(SplashProgressTest, AnyOrderGivesTheSameSteps) {
  for (const QByteArray& order : {QByteArray("lsrm"), QByteArray("smlr")}) {
    SCOPED_TRACE(order.constData());
    // Each order needs a logic of its own, because loads that are in stay in and a second round
    // would start from a full bar.
    SplashLogic fresh;
    QVariantList bars;
    fresh.watch(&fresh, {}, [&] { bars << fresh.state().progress; });
    for (char c : order) {
      switch (c) {
        case 's': fresh.onStockIndex({}); break;
        case 'm': fresh.onMarkets({}); break;
        case 'r': fresh.onRates({}); break;
        default: fresh.onLoadInit(Json::ordered_json::parse(R"({"banktype": [], "countrytype": []})"));
      }
    }
    // Neither order ends with the lists, so the value depends on how many loads are in and not on
    // which one came last.
    EXPECT_EQ(bars, (QVariantList{25, 55, 75, 100}));
  }
}

TEST_F(SplashProgressTest, AMissingLoadLeavesTheSplashWhereItIs) {
  for (char c : QByteArray("sml")) load(c);
  EXPECT_EQ(bars_, (QVariantList{25, 55, 75}));
  EXPECT_EQ(router_.currentRoute(), QStringLiteral("/"));
}

TEST_F(SplashProgressTest, TheLoginRouteIsPushedOnlyOnce) {
  for (char c : QByteArray("smrl")) load(c);
  logic_.gotoMain();  // a second run that sees all four in
  EXPECT_EQ(router_.routeStack(), (QStringList{"/", "/login"}));
  // The second run tells the watchers 100 again, although the value is unchanged, but no second
  // route follows it.
  EXPECT_EQ(bars_, (QVariantList{25, 55, 75, 100, QStringLiteral("/login"), 100}));
}

}  // namespace
