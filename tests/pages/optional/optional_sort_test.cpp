// The watchlist's sort rules: the rule each title tap gives, and the order
// of the rows under each rule.
#include <gtest/gtest.h>

#include "pages/optional/optional_sort.h"
#include "services/bean/stock_info.h"

namespace {

using optional_sort::sortByRule;
using optional_sort::sortColumnName;
using Rows = QList<std::shared_ptr<StockInfo>>;

// Only the inner code is filled in; a test that sorts by another column sets that column itself.
std::shared_ptr<StockInfo> row(const char* innerCode) {
  auto stock = std::make_shared<StockInfo>();
  stock->innerCode = QString::fromLatin1(innerCode);
  return stock;
}

QStringList codesOf(const Rows& rows) {
  QStringList codes;
  for (const auto& r : rows) codes.append(r->innerCode);
  return codes;
}

// Each tap starts from the rule the tap before it gave: from 0, two taps on "最新价" go 0, 3, 4.
// Without taps the start rule comes back.
int tapAll(int rule, std::initializer_list<const char*> titles) {
  for (const char* title : titles) rule = sortColumnName(rule, QString::fromUtf8(title));
  return rule;
}

// Each column has an odd rule for descending and the next even one for ascending; a third tap on
// it returns to 0.
TEST(OptionalSortTest, TitleTapsCycleTheirColumnsRules) {
  struct Case {
    int start;
    std::initializer_list<const char*> taps;
    int rule;
  };
  const Case cases[] = {
      {0, {"最新价"}, 3},
      {0, {"最新价", "最新价"}, 4},
      {0, {"最新价", "最新价", "最新价"}, 0},
      // Another column always starts at descending.
      {4, {"涨跌"}, 5},
      // 代码 and 名称 share their pair.
      {0, {"代码", "名称"}, 2},
      {0, {"代码", "名称", "代码"}, 0},
      {0, {"名称", "名称", "名称"}, 0},
      // Titles without a value of their own act as 代码.
      {0, {"序号"}, 1},
      {1, {"交易市场"}, 2},
      {2, {"更新时间"}, 0},
      {0, {"涨跌幅"}, 7},
      {0, {"买价"}, 9},
      {0, {"买量"}, 11},
      {0, {"卖价"}, 13},
      {0, {"卖量"}, 15},
      {0, {"总成交量"}, 17},
      {0, {"昨收"}, 19},
      {0, {"开盘"}, 21},
      {0, {"最高"}, 23},
      {0, {"最低"}, 25},
      {0, {"涨停", "涨停"}, 28},
      {0, {"跌停"}, 29},
  };
  for (const Case& c : cases) {
    // The titles are copied into strings so that a failed case names its taps.
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.taps.begin(), c.taps.end())));
    EXPECT_EQ(tapAll(c.start, c.taps), c.rule);
  }
}

TEST(OptionalSortTest, EachRuleOrdersByItsColumn) {
  // Three rows whose every column orders them a, b, c ascending.
  auto a = row("300001_XSHE"), b = row("600001_XSHG"), c = row("600002_XSHG");
  // Runs 1, 2, 3 over a, b, c, and each column grows with it; riseNum becomes -1, 0, 1, so its
  // order crosses zero. Two expected lists therefore serve all the rules.
  double value = 1;
  for (const auto& r : {a, b, c}) {
    r->lastPrice = value;
    r->riseNum = value - 2;
    r->risePercent = value * 3;
    r->bidPrices = {value};
    r->bidQtys = {qint64(value * 100)};
    r->askPrices = {value + 0.5};
    r->askQtys = {qint64(value * 200)};
    r->totalQty = value * 1000;
    r->preClosePrice = value;
    r->openPrice = value;
    r->highPrice = value;
    r->lowPrice = value;
    r->limitUpPrice = value;
    r->limitDownPrice = value;
    value += 1;
  }
  const QStringList ascending = {a->innerCode, b->innerCode, c->innerCode};
  const QStringList descending = {c->innerCode, b->innerCode, a->innerCode};
  for (int rule = 0; rule <= 30; ++rule) {
    SCOPED_TRACE(rule);
    // Built anew for each rule, in an order that is neither ascending nor descending, so a rule
    // that moves nothing fails.
    Rows rows = {b, c, a};
    sortByRule(rule, rows);
    EXPECT_EQ(codesOf(rows), rule != 0 && rule % 2 == 1 ? descending : ascending);
  }
  // Outside 0 to 30: untouched.
  for (int rule : {-1, 31}) {
    Rows rows = {b, c, a};
    sortByRule(rule, rows);
    EXPECT_EQ(codesOf(rows), (QStringList{b->innerCode, c->innerCode, a->innerCode}));
  }
}

// A row without bid levels takes its place between positive and negative values: 5, 0, -1
// descending and -1, 0, 10 ascending.
TEST(OptionalSortTest, EmptyLevelsSortAsZeroAndCodesCompareAsText) {
  auto empty = row("A1"), positive = row("A2"), negative = row("A3");
  // Cleared explicitly, so the case does not depend on what a new StockInfo holds in these lists.
  empty->bidPrices.clear();
  empty->bidQtys.clear();
  positive->bidPrices = {5};
  positive->bidQtys = {10};
  negative->bidPrices = {-1};
  negative->bidQtys = {-1};
  Rows rows = {empty, negative, positive};
  sortByRule(9, rows);  // bid price, descending
  EXPECT_EQ(codesOf(rows), (QStringList{"A2", "A1", "A3"}));
  sortByRule(12, rows);  // bid volume, ascending
  EXPECT_EQ(codesOf(rows), (QStringList{"A3", "A1", "A2"}));

  // Rule 0: code unit by code unit, upper case first.
  Rows codes = {row("399001_XSHE"), row("abc"), row("000300_XSHG"), row("ABC"), row("000001_XSHG")};
  // Digits come before capitals and capitals before small letters, so "ABC" precedes "abc" and
  // both follow the numeric codes.
  sortByRule(0, codes);
  EXPECT_EQ(codesOf(codes), (QStringList{"000001_XSHG", "000300_XSHG", "399001_XSHE", "ABC", "abc"}));

  // An empty list is accepted and stays empty.
  Rows none;
  sortByRule(3, none);
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
