// What the title bar's stock search lists for a typed text, and the market
// label of a row. Suggestions come from the start-up stock map in memory;
// nothing is asked of a server.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pages/splash/splash_state.h"

class StockInfo;

// The listed stocks (kind 1; never indexes or hot plates) of a stock map,
// laid out for the search: their codes and names in lower case and their
// pinyin search texts, each in one contiguous buffer in the map's order. A
// key then scans three arrays instead of visiting every record on the heap.
class StockSearchIndex {
 public:
  // Lays `stocks` out again unless the index already covers them. The stock
  // maps only grow, so their size tells; one of 80,000 instruments takes a
  // few milliseconds.
  void cover(const StockMap& stocks);

  // The stocks matching the lower-cased `text`, in the map's order, in three
  // runs appended one after the other: code (lower-cased) contains it; name
  // (lower-cased) contains it; the pinyin search text, as stored, contains
  // it. A stock that matches in several runs appears once in each. An empty
  // text gives none; there is no limit on the length of the list.
  QList<std::shared_ptr<StockInfo>> suggestions(const QString& text) const;

 private:
  // The texts of one field, one after the other; entry i is
  // [starts[i], starts[i + 1]).
  struct Column {
    std::u16string units;
    std::vector<std::size_t> starts{0};

    void reserve(qsizetype entries, std::size_t totalUnits);
    void add(QStringView text, bool lowerCase);
    // Calls `found(i)` for each entry containing `query`, in order.
    template <class Found>
    void find(std::u16string_view query, Found found) const;
  };

  QList<std::shared_ptr<StockInfo>> stocks_;
  Column codes_;
  Column names_;
  Column pinyin_;
  qsizetype covered_ = -1;
};

// The label of a market number: "沪深" for "101" and "102", "港股" for
// "103", "美股" for "104" to "106" (translated); empty for any other.
QString marketLabel(const QString& marketNo);
