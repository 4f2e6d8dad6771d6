/*
 * Turns a tapped column title into a rule number and orders rows by such a number. A title key is
 * looked up in one table for its descending rule, the ascending one being that plus one, and
 * sortUpDown() steps through the pair. sortByRule() folds a rule back to its descending number, by
 * which valueOf() picks the field. The table, the switch in valueOf() and kLastRule must therefore
 * change together. Nothing is kept between calls.
 */
#include "pages/optional/optional_sort.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "services/bean/stock_info.h"

namespace optional_sort {

namespace {

// The columns with a value of their own, by their first (descending) rule.
struct Column {
  std::string_view key;
  int rule;
};
constexpr std::array<Column, 16> kColumns = {{{"代码", 1},
                                              {"名称", 1},
                                              {"最新价", 3},
                                              {"涨跌", 5},
                                              {"涨跌幅", 7},
                                              {"买价", 9},
                                              {"买量", 11},
                                              {"卖价", 13},
                                              {"卖量", 15},
                                              {"总成交量", 17},
                                              {"昨收", 19},
                                              {"开盘", 21},
                                              {"最高", 23},
                                              {"最低", 25},
                                              {"涨停", 27},
                                              {"跌停", 29}}};

// The value a numeric rule pair (by its descending rule) compares.
double valueOf(const StockInfo& s, int rule) {
  switch (rule) {
    case 3: return s.lastPrice.toDouble();
    case 5: return s.riseNum.toDouble();
    case 7: return s.risePercent.toDouble();
    // An empty list yields 0, so a row without quotes on that side sorts as zero.
    case 9: return s.bidPrices.value(0);
    case 11: return double(s.bidQtys.value(0));
    case 13: return s.askPrices.value(0);
    case 15: return double(s.askQtys.value(0));
    case 17: return s.totalQty;
    case 19: return s.preClosePrice;
    case 21: return s.openPrice;
    case 23: return s.highPrice;
    case 25: return s.lowPrice;
    case 27: return s.limitUpPrice;
    default: return s.limitDownPrice;
  }
}

}  // namespace

std::pair<int, int> rulesOf(const QString& titleKey) {
  const QByteArray key = titleKey.toUtf8();
  // The view borrows the bytes of key, so key must outlive the loop.
  const std::string_view wanted(key.constData(), std::size_t(key.size()));
  for (const Column& c : kColumns)
    if (c.key == wanted) return {c.rule, c.rule + 1};
  return {1, 2};
}

int sortUpDown(int rule, int a, int b) {
  // With pair (5, 6), rule 0 or 8 gives 5, then 5 gives 6 and 6 gives 0.
  if (rule == a) return b;
  if (rule == b) return kDefaultRule;
  return a;
}

int sortColumnName(int rule, const QString& titleKey) {
  const auto [a, b] = rulesOf(titleKey);
  return sortUpDown(rule, a, b);
}

void sortByRule(int rule, QList<std::shared_ptr<StockInfo>>& rows) {
  if (rule < kDefaultRule || rule > kLastRule) return;
  // Rule 0 is the code's ascending order; odd rules descend, even ones ascend.
  const bool ascending = rule % 2 == 0;
  // Rule 6 is even, so it ascends with pair 5; rule 5 keeps pair 5 and descends. Rule 0 shares
  // pair 1 with rule 2, so both give the same order.
  const int pair = rule == kDefaultRule ? 1 : rule - (ascending ? 1 : 0);
  auto before = [&](const std::shared_ptr<StockInfo>& x, const std::shared_ptr<StockInfo>& y) {
    // Descending swaps the operands instead of negating the result: equal rows then compare false
    // both ways, as std::sort requires.
    const StockInfo& first = ascending ? *x : *y;
    const StockInfo& second = ascending ? *y : *x;
    // QString compares code unit by code unit: upper case before lower case.
    if (pair == 1) return first.innerCode < second.innerCode;
    return valueOf(first, pair) < valueOf(second, pair);
  };
  std::sort(rows.begin(), rows.end(), before);
}

}  // namespace optional_sort
