// The stocks a search text matches, as the stock search's card lists them:
// the stocks whose code holds the text, then those whose name does, then
// those whose pinyin does (a stock can be in more than one run).
//
// A broad text matches most of the list while the card shows a few rows, so
// the matches are row numbers into the search's own list of stocks, which is
// shared, not copied: making them costs no reference count per stock.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class StockInfo;

class StockMatches {
 public:
  using Stocks = QList<std::shared_ptr<StockInfo>>;
  enum Run { kCode, kName, kPinyin, kRunCount };

  StockMatches() = default;
  // Every stock of `stocks`, in order, as one run.
  static StockMatches of(Stocks stocks);

  qsizetype size() const { return qsizetype(runs_[kCode].size() + runs_[kName].size() + runs_[kPinyin].size()); }
  bool isEmpty() const { return size() == 0; }
  // The stock of match `i` (0 <= i < size()).
  const std::shared_ptr<StockInfo>& operator[](qsizetype i) const;
  const std::shared_ptr<StockInfo>& at(qsizetype i) const { return (*this)[i]; }
  // The matches as a list of their own (one reference per stock).
  Stocks toList() const;

  class const_iterator {
   public:
    const_iterator(const StockMatches* m, qsizetype i) : m_(m), i_(i) {}
    const std::shared_ptr<StockInfo>& operator*() const { return (*m_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return i_ != other.i_; }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const StockMatches* m_;
    qsizetype i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  friend class StockSearchIndex;

  // The searched list (shared with the search) and, per run, the rows of
  // the matching stocks in it.
  Stocks stocks_;
  std::array<std::vector<quint32>, kRunCount> runs_;
  // What the matches answer: the lowered text.
  QString query_;
};
