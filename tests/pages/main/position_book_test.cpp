// The position book's arithmetic: one position's figures by market,
// direction and rate; the HKD unit assets by board; and how a reload and a
// pushed price change the book.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "common/tool/app_tool.h"
#include "pages/main/position_book.h"
#include "test_rates.h"

namespace {

using main_testing::hkdAsset;
using main_testing::kRates;
using main_testing::rates;

// Holds no rate at all, as before the house's rates have come in. Case keeps its rate map by
// reference, so this one has to outlive the table that names it.
const RateMap kNoRates;

constexpr qint64 kHongKong = 1, kUs = 2, kChina = 3;
constexpr qint64 kLong = 1, kShort = 2;

// What a case says of a position. The cases fill it by place, not by name, so a field added or
// moved in the middle would silently shift the numbers after it; new ones belong at the end with a
// default.
struct PositionSpec {
  const char* code;
  qint64 type, openType;
  double avg;
  // Signed: a short is held as a negative count, and beginCount and hkdCost are negative with it.
  qint64 count;
  double last;
  qint64 beginCount;
  // The cost in HKD, which the HKD profit is measured against: long AAPL at 12 is worth 1200 * 7.8
  // = 9360, less 7800 gives 1560. For the short, -3160 - (-3950) gives 790.
  double hkdCost;
  double margin = 0.5;
  qint64 stockType = 1;
  double todayBuy = 0;
};

// Builds a position as it stands before valuation: currentPrice and the computed figures are left
// alone, so a test that needs a priced position must set the price or run the calculation itself.
StockPositionInfo position(const PositionSpec& s) {
  StockPositionInfo p;
  p.innerCode = QString::fromLatin1(s.code);
  p.type = s.type;
  p.openType = s.openType;
  p.avgPrice = s.avg;
  p.holdCount = s.count;
  p.lastprice = s.last;
  p.beginCount = s.beginCount;
  p.hkdTotalValue = s.hkdCost;
  p.marginRate = s.margin;
  p.stockType = s.stockType;
  p.todaybuyvalue = s.todayBuy;
  return p;
}

// An absolute bound, for sums such as 1100 * 1.08 that binary fractions can't hold exactly.
constexpr double kTolerance = 1e-9;

TEST(PositionFigures, ByMarketDirectionAndRate) {
  struct Case {
    const char* what;
    PositionSpec p;
    const RateMap& rates;
    double price;
    // Expected in the stock's own currency: holdYk = (price - avg) * count, totalValue = price *
    // count, ykRate in percent of the average price with its sign turned for a short, and todayYk
    // = totalValue - beginCount * last - todayBuy. For 00700 at 320, today's figure is 64000 - 100
    // * 310 - 30000 = 3000.
    double holdYk, totalValue, ykRate, todayYk;
    // None: unknown (not a number, shown "--"), for want of the rate.
    std::optional<double> hkdHoldYk, baseTotalValue;
  };
  // The values after the rates are the price, then the six expected figures in the order Case
  // declares them. A long is converted at the sell rate and a short at the buy rate, so the two US
  // cases would fail if the rates were swapped.
  const Case cases[] = {
      {"long US: sell rate 7.8", {"AAPL", kUs, kLong, 10, 100, 11, 100, 7800}, kRates, 12,
       200, 1200, 20, 100, 1560, 9360},
      // holdCount keeps the server's sign and holdYk carries no direction
      // factor; ykRate does.
      {"short US: buy rate 7.9", {"TSLA", kUs, kShort, 10, -50, 9, -50, -3950}, kRates, 8,
       100, -400, 20, 50, 790, -3160},
      // 100 of the 200 held were bought today for 30,000.
      {"long Hong Kong: rate 1", {"00700", kHongKong, kLong, 300, 200, 310, 100, 60000, 0.5, 1, 30000}, kRates, 320,
       4000, 64000, 100.0 * 20 / 300, 3000, 4000, 64000},
      {"long Shanghai: sell rate 1.08", {"600000", kChina, kLong, 10, 100, 10, 100, 1000}, kRates, 11,
       100, 1100, 10, 100, 188, 1188},
      // A rate the house did not give values nothing in HKD, never at 1; the
      // figures in the stock's own currency stand.
      {"short Shanghai: empty buy rate is unknown", {"600001", kChina, kShort, 10, -100, 10, -100, -1000}, kRates, 9,
       100, -900, 10, 100, std::nullopt, std::nullopt},
      {"long US without rates: unknown", {"MSFT", kUs, kLong, 10, 100, 11, 100, 1000}, kNoRates, 12,
       200, 1200, 20, 100, std::nullopt, std::nullopt},
      {"short US without rates: unknown", {"TSLA", kUs, kShort, 10, -50, 9, -50, -3950}, kNoRates, 8,
       100, -400, 20, 50, std::nullopt, std::nullopt},
      {"long Hong Kong without rates: rate 1", {"00005", kHongKong, kLong, 10, 100, 11, 100, 1000}, kNoRates, 12,
       200, 1200, 20, 100, 200, 1200},
      {"zero quantity", {"ZERO", kUs, kLong, 10, 0, 11, 0, 0}, kRates, 12,
       0, 0, 20, 0, 0, 0},
      {"zero price", {"NOBID", kHongKong, kLong, 10, 100, 11, 100, 1000}, kRates, 0,
       -1000, 0, -100, -1100, -1000, 0},
  };
  for (const Case& c : cases) {
    // Each case gets its own position, because the calculation writes its results into the record
    // it is given.
    StockPositionInfo p = position(c.p);
    PositionBook::calculatePositionFigures(p, c.price, c.rates);
    EXPECT_NEAR(p.holdYk, c.holdYk, kTolerance) << c.what;
    EXPECT_NEAR(p.totalValue, c.totalValue, kTolerance) << c.what;
    EXPECT_NEAR(p.ykRate, c.ykRate, kTolerance) << c.what;
    EXPECT_NEAR(p.todayYk, c.todayYk, kTolerance) << c.what;
    // An unknown figure needs its own check: NaN compares unequal to everything, so EXPECT_NEAR
    // could never accept it. The formatted text is checked too, since "--" is what stands for it
    // on the screen.
    const auto expectFigure = [&](double actual, std::optional<double> expected, const char* name) {
      if (expected) {
        EXPECT_NEAR(actual, *expected, kTolerance) << c.what << ": " << name;
      } else {
        EXPECT_TRUE(std::isnan(actual)) << c.what << ": " << name << " = " << actual;
        EXPECT_EQ(AppTool::formatMoney(actual, 2), "--") << c.what << ": " << name;
      }
    };
    expectFigure(p.hkdHoldYk, c.hkdHoldYk, "hkdHoldYk");
    expectFigure(p.baseTotalValue, c.baseTotalValue, "baseTotalValue");
  }
}

// A holding that cost nothing has no base for a percentage: 5 / 0 would be infinite. The profit
// itself is still known, (5 - 0) * 100 = 500.
TEST(PositionFigures, AZeroAveragePriceGivesNoRatioNotInfinity) {
  StockPositionInfo p = position({"GIFT", kHongKong, kLong, 0, 100, 0, 0, 0});
  PositionBook::calculatePositionFigures(p, 5, kRates);
  EXPECT_FALSE(std::isinf(p.ykRate));
  EXPECT_EQ(AppTool::formatMoney(p.ykRate, 2), "--");
  EXPECT_DOUBLE_EQ(p.holdYk, 500);
}

// A position and the price it is valued at (none: not priced yet).
struct Held {
  PositionSpec spec;
  std::optional<double> price;
};

// Values the priced positions before adding them, so the totals are taken from figures already
// stored in the records. currentPrice is not set here, which means these books suit the asset
// totals but not valueAtCurrentPrices.
PositionBook bookOf(const std::vector<Held>& held, const RateMap& rateMap) {
  PositionBook book;
  for (const Held& h : held) {
    auto p = std::make_shared<StockPositionInfo>(position(h.spec));
    if (h.price) PositionBook::calculatePositionFigures(*p, *h.price, rateMap);
    book.add(p);
  }
  return book;
}

// A Hong Kong long at 12, bought at 10, 100 held at a cost of 1,000: market
// value 1,200, holding P/L 200, margin 600; on board `stockType`.
Held hk(const char* code, qint64 stockType, std::optional<double> price = 12) {
  return {{code, kHongKong, kLong, 10, 100, 11, 100, 1000, 0.5, stockType}, price};
}

TEST(HkdAssets, TotalsByBoard) {
  struct Case {
    const char* what;
    std::vector<Held> held;
    // Growth boards are stock types 4 and 5. Margin is the HKD market value times the margin rate,
    // so a main-board lot worth 1200 at 0.5 needs 600.
    double holdyk, totalValue, growthBoards, margin;
  };
  const Case cases[] = {
      {"no positions", {}, 0, 0, 0, 0},
      {"main board", {hk("A", 1)}, 200, 1200, 0, 600},
      {"growth board 4", {hk("A", 4)}, 200, 1200, 1200, 600},
      {"growth board 5 (STAR Market)", {hk("A", 5)}, 200, 1200, 1200, 600},
      {"board 6 is no growth board", {hk("A", 6)}, 200, 1200, 0, 600},
      {"a growth-board position not priced yet adds nothing", {hk("A", 5, std::nullopt)}, 0, 0, 0, 0},
      {"US long on board 5 at its rate, beside a main-board position",
       {{{"AAPL", kUs, kLong, 10, 100, 11, 100, 7800, 0.5, 5}, 12}, hk("B", 1)},
       1560 + 200, 9360 + 1200, 9360, 4680 + 600},
  };
  for (const Case& c : cases) {
    const PositionBook book = bookOf(c.held, kRates);
    UnitAssetInfo a;
    // A nonzero amount from the server, to show that wccash is the positions' margin plus this:
    // 600 + 500 = 1100 for the main-board case, and 500 alone for an empty book.
    a.wtbzj = 500;
    book.recomputeHkdAsset(a);
    // The same totals are read twice, from the book and from the asset record it filled, so the
    // two can't drift apart.
    EXPECT_NEAR(book.totalHoldYk(), c.holdyk, kTolerance) << c.what;
    EXPECT_NEAR(book.totalMarketValue(), c.totalValue, kTolerance) << c.what;
    EXPECT_NEAR(book.growthBoardValue(), c.growthBoards, kTolerance) << c.what;
    EXPECT_NEAR(book.totalMargin(), c.margin, kTolerance) << c.what;
    EXPECT_NEAR(a.holdyk, c.holdyk, kTolerance) << c.what;
    EXPECT_NEAR(a.totalValue, c.totalValue, kTolerance) << c.what;
    EXPECT_NEAR(a.totalValuecy, c.growthBoards, kTolerance) << c.what;
    EXPECT_NEAR(a.wccash, c.margin + 500, kTolerance) << c.what;
  }
}

// Follows the chain of derived amounts, each resting on the one before: holding profit 2350 gives
// current cash 101350, margin 4680 - 1580 + 500 = 3600 gives available cash 97750, and the two
// give the risk rate. A short's negative market value lowers both the total value and the margin.
TEST(HkdAssets, RecomputedFromThePositionsStepByStep) {
  const PositionBook book = bookOf({{{"AAPL", kUs, kLong, 10, 100, 11, 100, 7800, 0.5, 4}, 12},
                                    {{"TSLA", kUs, kShort, 10, -50, 9, -50, -3950, 0.5, 1}, 8},
                                    // No price yet: its figures stay 0 and add nothing.
                                    {{"NOPRICE", kHongKong, kLong, 5, 100, 5, 100, 500, 0.5, 5}, std::nullopt}},
                                   kRates);
  UnitAssetInfo a = hkdAsset();
  book.recomputeHkdAsset(a);

  EXPECT_DOUBLE_EQ(a.holdyk, 1560 + 790);
  EXPECT_DOUBLE_EQ(a.totalValue, 9360 - 3160);
  EXPECT_DOUBLE_EQ(a.totalValuecy, 9360);  // growth boards (stock types 4 and 5) only
  EXPECT_DOUBLE_EQ(a.wccash, 9360 * 0.5 - 3160 * 0.5 + 500);
  EXPECT_DOUBLE_EQ(a.currentCash, 100000 + 2350 - 1000);
  EXPECT_DOUBLE_EQ(a.fycash, 101350 - 3600);
  // A plain ratio, about 0.0355, not a percentage; it has to be multiplied by 100 before it is
  // shown as one.
  EXPECT_DOUBLE_EQ(a.riskRate, 3600.0 / 101350);
  EXPECT_DOUBLE_EQ(a.todayyk, 101350 - 90000 - 5000 + 2000 + 1000 - 300 - 100);
  EXPECT_DOUBLE_EQ(a.totalyk, 101350 - 80000 + 1000 - 400);
  // The amounts the server sent stay as they were.
  EXPECT_DOUBLE_EQ(a.realcash, 100000);
  EXPECT_DOUBLE_EQ(a.netIncome, 80000);
}

// The shell's caches without the USD and CNY rates: the positions that need
// them make every HKD total they enter unknown, rather than counting them at
// 1 (which showed a US and a Shanghai holding at a fraction of their worth).
TEST(HkdAssets, APositionWithoutItsRateMakesTheTotalsUnknown) {
  // The Shanghai position sits on board 5 so that the growth-board total has an unknown part as
  // well; the US one on board 1 would leave that total known. The Hong Kong position needs no
  // rate, and its known 1200 must not pass for the whole.
  const PositionBook book = bookOf({{{"AAPL", kUs, kLong, 10, 100, 11, 100, 7800, 0.5, 1}, 12},
                                    {{"600000", kChina, kLong, 10, 100, 10, 100, 1080, 0.5, 5}, 11},
                                    hk("B", 1)},
                                   kNoRates);
  UnitAssetInfo a = hkdAsset();
  book.recomputeHkdAsset(a);
  // One NaN in a sum makes the sum NaN, and the cash, risk and profit figures built on those sums
  // follow.
  for (double figure : {a.holdyk, a.totalValue, a.totalValuecy, a.wccash, a.currentCash, a.fycash, a.riskRate,
                        a.todayyk, a.totalyk})
    EXPECT_EQ(AppTool::formatMoney(figure, 2), "--");
  // The amounts the server sent stay known.
  EXPECT_DOUBLE_EQ(a.realcash, 100000);
  EXPECT_DOUBLE_EQ(a.netIncome, 80000);
  // With the rates the same book is worth what the house says.
  const PositionBook priced = bookOf({{{"AAPL", kUs, kLong, 10, 100, 11, 100, 7800, 0.5, 1}, 12}, hk("B", 1)},
                                     rates({{"RATE_USD_HKD_STOCK_SELL", "7.8"}}));
  // The sell rate alone is enough, as the US position is long: 1200 * 7.8 = 9360, plus 1200 from
  // Hong Kong.
  EXPECT_NEAR(priced.totalMarketValue(), 9360 + 1200, kTolerance);
}

// With no positions the margin amount is still 10 while current cash is 0, so dividing without a
// check would give infinity.
TEST(HkdAssets, NoCurrentCashGivesNoRiskRate) {
  UnitAssetInfo a;
  a.wtbzj = 10;
  PositionBook().recomputeHkdAsset(a);
  EXPECT_DOUBLE_EQ(a.currentCash, 0);
  EXPECT_FALSE(std::isinf(a.riskRate));
  EXPECT_EQ(AppTool::formatMoney(a.riskRate * 100, 2), "--");
}

// ---- Reloads and prices ----------------------------------------------------------

TEST(PositionBookChanges, AReloadReplacesEverythingAndTheFirstOfACodeIsHeld) {
  PositionBook book = bookOf({hk("OLD", 1)}, kRates);
  StockPositionInfo first = position({"A", kHongKong, kLong, 10, 100, 11, 100, 1000});
  StockPositionInfo second = first;
  // The different count is what tells the two records of code A apart afterwards.
  second.holdCount = 999;
  const StockPositionInfo other = position({"B", kUs, kLong, 10, 5, 11, 5, 50});
  book.replace({first, other, second});
  // The keys come in the order the reload listed them, with the repeated code once.
  EXPECT_EQ(book.keys(), (QList<QString>{"A", "B"}));
  EXPECT_EQ((*book.find("A"))->holdCount, 100);
  EXPECT_FALSE(book.contains("OLD"));
}

TEST(PositionBookChanges, AReloadValuesOnlyPricedPositions) {
  StockPositionInfo priced = position({"A", kUs, kLong, 10, 100, 11, 100, 7800});
  priced.currentPrice = 12;
  // Its currentPrice is left unset. Valued at 0 it would show its whole cost as a loss, -1000,
  // instead of the 0 expected below.
  StockPositionInfo unpriced = position({"B", kHongKong, kLong, 10, 100, 11, 100, 1000});
  PositionBook book;
  book.replace({priced, unpriced});
  book.valueAtCurrentPrices(kRates);
  EXPECT_DOUBLE_EQ((*book.find("A"))->hkdHoldYk, 1560);
  EXPECT_DOUBLE_EQ((*book.find("B"))->hkdHoldYk, 0);
  EXPECT_DOUBLE_EQ((*book.find("B"))->totalValue, 0);
}

// Both prices are compared at three decimals and the rounded push is what gets stored: 13.0004 is
// kept as 13, while a held 12.0004 counts as equal to 12 and stays untouched.
TEST(PositionBookChanges, APushedPriceMovesAHeldPositionOnlyWhenItsThreeDecimalsChange) {
  struct Case {
    const char* what;
    const char* code;
    double heldPrice, pushed;
    bool moves;
    double priceAfter;
  };
  const Case cases[] = {
      {"a new price", "A", 12, 13.0004, true, 13},
      {"the same price to three decimals", "A", 12, 12.0004, false, 12},
      {"a held price with more decimals than the push", "A", 12.0004, 12, false, 12.0004},
      {"the first price of an unpriced position", "A", 0, 6, true, 6},
      {"a code not held", "ZZZ", 12, 99, false, 12},
  };
  for (const Case& c : cases) {
    StockPositionInfo p = position({"A", kUs, kLong, 10, 100, 11, 100, 7800});
    p.currentPrice = c.heldPrice;
    PositionBook book;
    book.replace({p});
    // Refers to the book's own record, so the push must change that record in place to be seen
    // here.
    const StockPositionInfo& held = **book.find("A");
    const double holdYkBefore = held.hkdHoldYk;
    EXPECT_EQ(book.applyPrice(c.code, c.pushed, kRates), c.moves) << c.what;
    EXPECT_DOUBLE_EQ(held.currentPrice, c.priceAfter) << c.what;
    // A moved position is revalued with the price: at 13 its HKD profit is 13 * 7.8 * 100 - 7800 =
    // 2340. One that did not move keeps the figure it had, even where that was never computed.
    const double expectedHoldYk = c.moves ? c.priceAfter * 7.8 * 100 - 7800 : holdYkBefore;
    EXPECT_NEAR(held.hkdHoldYk, expectedHoldYk, kTolerance) << c.what;
  }
}

// A quote finds its position by the code's UTF-8 bytes, in an index of its
// own: whatever changed the book, the record it moves is the one the book
// holds under that code, and no other.
TEST(PositionBookChanges, AQuoteMovesTheRecordHeldUnderItsCodeWhateverChangedTheBook) {
  // A shared record, of which a case can keep a second pointer. It has a price but no computed
  // figures, so its HKD profit reads 0 until a quote moves it.
  const auto record = [](const char* code) {
    auto p = std::make_shared<StockPositionInfo>(position({code, kHongKong, kLong, 10, 100, 11, 100, 1000}));
    p->currentPrice = 12;
    return p;
  };
  // The same position as a plain value, as a reload takes it.
  const auto value = [](const char* code) {
    StockPositionInfo p = position({code, kHongKong, kLong, 10, 100, 11, 100, 1000});
    p.currentPrice = 12;
    return p;
  };
  // Records the case made that the book may no longer hold (or never held).
  using Records = std::vector<std::shared_ptr<StockPositionInfo>>;
  // Each case builds a book along one path, sends one quote, and names the record that should take
  // it.
  struct Case {
    const char* what;
    std::function<PositionBook(Records& outside)> build;
    const char* quoted;
    const char* moved;  // the held code whose record takes the price, or none
  };
  const Case cases[] = {
      {"added", [&](Records&) { PositionBook b; b.add(record("A")); return b; }, "A", "A"},
      {"a second add of a code is refused: the first record moves",
       [&](Records& outside) {
         PositionBook b;
         b.add(record("A"));
         outside.push_back(record("A"));
         b.add(outside.back());
         return b;
       },
       "A", "A"},
      {"built from a map",
       [&](Records&) {
         // The positions arrive in a finished map without passing through add, so the constructor
         // has to make them findable by quote as well.
         PositionMap map;
         map.putIfAbsent("A", record("A"));
         map.putIfAbsent("B", record("B"));
         return PositionBook(std::move(map));
       },
       "B", "B"},
      {"removed by a reload",
       [&](Records& outside) {
         PositionBook b;
         // Keeping a pointer holds the dropped record alive, so a quote that still reached it
         // would show as a price of 13 in the checks below.
         outside.push_back(record("A"));
         b.add(outside.back());
         b.replace({value("B")});
         return b;
       },
       "A", nullptr},
      {"replaced by a reload: the new record moves, the old one not",
       [&](Records& outside) {
         PositionBook b;
         outside.push_back(record("A"));
         b.add(outside.back());
         b.replace({value("A"), value("B")});
         return b;
       },
       "A", "A"},
      {"replaced by a book made apart, as a reply's is on its worker: its record moves",
       [&](Records& outside) {
         PositionBook b;
         outside.push_back(record("A"));
         b.add(outside.back());
         StockPositionInfo second = value("B");
         // This duplicate of B must not be the record that quotes reach once the book made apart
         // takes over; the count of 999 would give it away.
         second.holdCount = 999;
         b.replaceWith(PositionBook::of({value("B"), second, value("A")}));
         return b;
       },
       "B", "B"},
      {"two of one code in a reload: the held first one moves",
       [&](Records&) {
         PositionBook b;
         StockPositionInfo second = value("A");
         second.holdCount = 999;
         b.replace({value("A"), second});
         return b;
       },
       "A", "A"},
      {"a code not held", [&](Records&) { PositionBook b; b.add(record("A")); return b; }, "Z", nullptr},
      {"a longer code with a held code's start",
       [&](Records&) { PositionBook b; b.add(record("600000")); return b; }, "600000_XSHG", nullptr},
      {"an empty code", [&](Records&) { PositionBook b; b.add(record("A")); return b; }, "", nullptr},
      {"a code beyond ASCII, quoted in UTF-8",
       [&](Records&) {
         PositionBook b;
         auto p = record("");
         // Set after the record is made, because position() reads its code as Latin-1 and would
         // turn these UTF-8 bytes into other characters.
         p->innerCode = QStringLiteral("恒指_IDX");
         b.add(p);
         return b;
       },
       "恒指_IDX", "恒指_IDX"},
  };
  for (const Case& c : cases) {
    Records outside;
    PositionBook book = c.build(outside);
    // Every record starts at 12, so 13 is a real change and a false result can only mean that the
    // code was not found.
    EXPECT_EQ(book.applyPrice(c.quoted, 13, kRates), c.moved != nullptr) << c.what;
    for (const auto& [code, held] : book) {
      const bool moves = c.moved && code == QString::fromUtf8(c.moved);
      EXPECT_DOUBLE_EQ(held->currentPrice, moves ? 13 : 12) << c.what << ": " << code.toStdString();
      // The moved record is revalued at the Hong Kong rate of 1: 13 * 100 - 1000 = 300. The others
      // stay at 0, which also shows that a reload alone values nothing.
      EXPECT_DOUBLE_EQ(held->hkdHoldYk, moves ? 13 * 100 - 1000 : 0) << c.what << ": " << code.toStdString();
    }
    for (const auto& record : outside) {
      EXPECT_DOUBLE_EQ(record->currentPrice, 12) << c.what << ": a record the book does not hold";
    }
    if (c.moved) {
      // Ties the index to the map: the record that took the price is the one found by code, with
      // the first record's count of 100 and not a duplicate's 999.
      EXPECT_EQ((*book.find(QString::fromUtf8(c.moved)))->holdCount, 100) << c.what << ": the first of its code";
    }
  }
}

}  // namespace
