// A rate the house did not give is unknown, never 1: the look-ups give
// nothing for a rate the table lacks or holds without a usable value, and a
// rate reply replaces the table as a whole, so a rate it lacks is unknown
// from then on.
#include <gtest/gtest.h>

#include "common/tool/rate_util.h"

namespace {

RateInfo rate(const char* name, const char* value) { return {QString::fromLatin1(name), QString::fromLatin1(value)}; }

TEST(RateValue, IsKnownOnlyAsAPositiveNumber) {
  const RateMap table = rateMapOf({rate("RATE_A", "7.8"), rate("RATE_EMPTY", ""), rate("RATE_TEXT", "n/a"),
                                   rate("RATE_ZERO", "0"), rate("RATE_NEGATIVE", "-1.08"), rate("RATE_HUGE", "1e999"),
                                   rate("RATE_GROUPED", "1,080")});
  EXPECT_EQ(rateValue(table, QStringLiteral("RATE_A")), 7.8);
  for (const char* name : {"RATE_MISSING", "RATE_EMPTY", "RATE_TEXT", "RATE_ZERO", "RATE_NEGATIVE", "RATE_HUGE",
                           "RATE_GROUPED"})
    EXPECT_EQ(rateValue(table, QString::fromLatin1(name)), std::nullopt) << name;
}

TEST(RateLookups, ByMarketAndSideAndUnknownWithoutTheRate) {
  const RateMap table = rateMapOf({rate("RATE_USD_HKD_STOCK_SELL", "7.8"), rate("RATE_USD_HKD_STOCK_BUY", "7.9"),
                                   rate("RATE_CNY_HKD_STOCK_SELL", "1.08"), rate("RATE_CNY_HKD_STOCK_BUY", "")});
  struct Case {
    const char* what;
    int type;
    std::optional<double> sell, buy;
  };
  const Case cases[] = {
      {"US", 2, 7.8, 7.9},
      {"Shanghai/Shenzhen, the buy rate empty", 3, 1.08, std::nullopt},
      {"Hong Kong trades in HKD", 1, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getSellRate(c.type, table), c.sell) << c.what;
    EXPECT_EQ(getBuyRate(c.type, table), c.buy) << c.what;
  }
  // The shell's cache without the USD and CNY rates values nothing at 1.
  for (int type : {2, 3}) {
    EXPECT_EQ(getSellRate(type, RateMap()), std::nullopt) << type;
    EXPECT_EQ(getBuyRate(type, RateMap()), std::nullopt) << type;
  }
  EXPECT_EQ(getOptionRate(QStringLiteral("CNY"), QStringLiteral("HKD"), QStringLiteral("SELL"), table), 1.08);
  EXPECT_EQ(getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL"), table), std::nullopt);
}

TEST(RateMapOf, AReplyLackingARateLeavesItUnknown) {
  // The first entry of a name wins.
  const RateMap fresh = rateMapOf({rate("RATE_CNY_HKD_STOCK_SELL", "1.07"), rate("RATE_CNY_HKD_STOCK_BUY", "1.10"),
                                   rate("RATE_CNY_HKD_STOCK_BUY", "9.99"), rate("RATE_USD_HKD_STOCK_SELL", "")});
  EXPECT_EQ(fresh.keys(), QList<QString>({"RATE_CNY_HKD_STOCK_SELL", "RATE_CNY_HKD_STOCK_BUY", "RATE_USD_HKD_STOCK_SELL"}));
  EXPECT_EQ(getBuyRate(3, fresh), 1.10);
  EXPECT_EQ(getSellRate(3, fresh), 1.07);
  // Sent without a value, or not sent at all: unknown.
  EXPECT_EQ(getSellRate(2, fresh), std::nullopt);
  EXPECT_EQ(getBuyRate(2, fresh), std::nullopt);
}

}  // namespace
