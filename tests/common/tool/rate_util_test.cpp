// A fresh rate reply replaces the rate table only when it is complete, so a
// partial or broken reply never leaves a rate the table had missing.
#include <gtest/gtest.h>

#include "common/tool/rate_util.h"

namespace {

RateInfo rate(const char* name, const char* value) { return {QString::fromLatin1(name), QString::fromLatin1(value)}; }

RateMap tableOf(const QList<RateInfo>& rates) {
  RateMap table;
  for (const RateInfo& r : rates) table.putIfAbsent(r.name, r);
  return table;
}

TEST(CompleteRateMap, AFullReplyReplacesTheTableWithItsFirstEntryOfEachName) {
  const RateMap current = tableOf({rate("RATE_CNY_HKD_STOCK_BUY", "1.09"), rate("RATE_CNY_HKD_STOCK_SELL", "1.08")});
  const auto fresh = completeRateMap({rate("RATE_CNY_HKD_STOCK_SELL", "1.07"), rate("RATE_CNY_HKD_STOCK_BUY", "1.10"),
                                      rate("RATE_CNY_HKD_STOCK_BUY", "9.99"), rate("RATE_USD_HKD_STOCK_BUY", "7.83")},
                                     current);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->keys(), QList<QString>({"RATE_CNY_HKD_STOCK_SELL", "RATE_CNY_HKD_STOCK_BUY", "RATE_USD_HKD_STOCK_BUY"}));
  EXPECT_EQ(fresh->find("RATE_CNY_HKD_STOCK_BUY")->value, "1.10");
}

TEST(CompleteRateMap, APartialOrBrokenReplyChangesNothing) {
  const RateMap current = tableOf({rate("RATE_CNY_HKD_STOCK_BUY", "1.09"), rate("RATE_CNY_HKD_STOCK_SELL", "1.08")});
  const QList<QList<RateInfo>> refused = {
      {},
      {rate("RATE_CNY_HKD_STOCK_BUY", "1.10")},
      {rate("RATE_CNY_HKD_STOCK_BUY", "1.10"), rate("RATE_CNY_HKD_STOCK_SELL", "")},
      {rate("RATE_CNY_HKD_STOCK_BUY", "1.10"), rate("RATE_CNY_HKD_STOCK_SELL", "n/a")},
      {rate("RATE_CNY_HKD_STOCK_BUY", "1.10"), rate("RATE_CNY_HKD_STOCK_SELL", "0")},
      {rate("RATE_CNY_HKD_STOCK_BUY", "1.10"), rate("RATE_CNY_HKD_STOCK_SELL", "1.08"), rate("", "1")},
  };
  for (const QList<RateInfo>& reply : refused) EXPECT_FALSE(completeRateMap(reply, current).has_value()) << reply.size();
  // Into an empty table any well-formed reply goes.
  EXPECT_TRUE(completeRateMap({rate("RATE_CNY_HKD_STOCK_BUY", "1.10")}, RateMap()).has_value());
}

}  // namespace
