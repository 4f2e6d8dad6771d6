// The title bar's stock search over the start-up stock map: what it lists
// for a typed text. Nothing is asked of a server.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/bean/stock_info.h"
#include "utils/common/linked_map.h"

using StockMap = LinkedMap<QString, std::shared_ptr<StockInfo>>;

// The listed stocks (kind 1; never indexes or hot plates) of a stock map,
// laid out for the search: their codes and names in lower case and their
// pinyin search texts, each in one contiguous buffer in the map's order. A
// key then scans three arrays instead of visiting every record on the heap.
class StockSearchIndex {
 public:
  // Adds what `stocks` has gained since the index last saw it: the stock
  // maps only grow, so the entries past the ones already seen. The splash
  // calls it after each slice it files, while those records are fresh.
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

    void add(QStringView text, bool lowerCase);
    // Calls `found(i)` for each entry containing `query`, in order.
    template <class Found>
    void find(std::u16string_view query, Found found) const;
  };

  QList<std::shared_ptr<StockInfo>> stocks_;
  Column codes_;
  Column names_;
  Column pinyin_;
  qsizetype covered_ = 0;
};
