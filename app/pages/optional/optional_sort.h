// The watchlist's column sort: which rule a tap on a column title gives, and
// the order of the rows under a rule. No view and no controller: the
// watchlist's controller holds the rule and calls these.
//
// Rule 0 is the default order (inner code ascending, as text). Each column
// has a pair of rules: an odd one sorting descending and the next even one
// ascending. A column's first tap sorts it descending, the second
// ascending, the third returns to the default order; a tap on another
// column starts that one at descending. Titles are matched by their Chinese
// key, never by the shown text, so the rules do not depend on the language.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <utility>

class StockInfo;

namespace optional_sort {

constexpr int kDefaultRule = 0;
constexpr int kLastRule = 30;

// The (descending, ascending) rule pair of a title key; a title that sorts
// by nothing of its own ("序号", "交易市场", "更新时间", ...) sorts as "代码".
std::pair<int, int> rulesOf(const QString& titleKey);
// The rule after `rule` when a column of pair (a, b) is tapped.
int sortUpDown(int rule, int a, int b);
// The rule after `rule` when the column `titleKey` is tapped.
int sortColumnName(int rule, const QString& titleKey);
// Sorts `rows` in place by `rule`; a rule outside 0 to 30 leaves them as
// they are. Rows of equal value keep no defined order.
void sortByRule(int rule, QList<std::shared_ptr<StockInfo>>& rows);

}  // namespace optional_sort
