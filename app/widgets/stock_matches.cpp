/*
 * Finds a match by walking the runs in order; each run holds row numbers into one shared stock
 * list.
 */
#include "widgets/stock_matches.h"

StockMatches StockMatches::of(Stocks stocks) {
  StockMatches m;
  m.runs_[kCode].resize(std::size_t(stocks.size()));
  for (std::size_t i = 0; i < m.runs_[kCode].size(); ++i) m.runs_[kCode][i] = quint32(i);
  m.stocks_ = std::move(stocks);
  return m;
}

const std::shared_ptr<StockInfo>& StockMatches::operator[](qsizetype i) const {
  auto at = std::size_t(i);
  for (const std::vector<quint32>& run : runs_) {
    if (at < run.size()) return stocks_[qsizetype(run[at])];
    // With runs of 3, 2 and 4 rows, match 4 becomes position 1 of the second run.
    at -= run.size();
  }
  Q_ASSERT_X(false, "StockMatches", "index out of range");
  return stocks_[0];
}

StockMatches::Stocks StockMatches::toList() const {
  Stocks list;
  list.reserve(size());
  for (const std::vector<quint32>& run : runs_)
    for (const quint32 row : run) list.append(stocks_[qsizetype(row)]);
  return list;
}
