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
#include "widgets/stock_matches.h"

// A stock map is keyed by its records' inner codes, read from the records
// themselves: a listed stock sits in up to three maps, and a copy of its key
// beside it in each would cost more than the entry. (An inner code
// never changes once the record has been read.)
struct InnerCodeOf {
  const QString& operator()(const std::shared_ptr<StockInfo>& stock) const { return stock->innerCode; }
};
using StockMap = LinkedMap<QString, std::shared_ptr<StockInfo>, InnerCodeOf>;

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
  // Room for `stocks` more stocks whose codes, names and pinyin texts hold
  // the given numbers of UTF-16 units, so that covering them moves nothing
  // already laid out.
  void reserve(qsizetype stocks, qsizetype codeUnits, qsizetype nameUnits, qsizetype pinyinUnits);

  // The stocks matching the lower-cased `text`, in the map's order, in three
  // runs one after the other: code (lower-cased) contains it; name
  // (lower-cased) contains it; the pinyin search text, as stored, contains
  // it. A stock that matches in several runs appears once in each. An empty
  // text gives none; there is no limit on the length of the list.
  //
  // `previous`, the matches of the text typed before, narrows the scan when
  // the new text holds that text: only its matches can match again.
  StockMatches suggestions(const QString& text, const StockMatches* previous = nullptr) const;

 private:
  // The texts of one field, one after the other; entry i is
  // [starts[i], starts[i + 1]). A column of every listed stock holds a few
  // million units at most: 32 bits place any of them.
  struct Column {
    std::u16string units;
    std::vector<quint32> starts{0};
    // Per entry, which units it holds (see signatureOf()): most entries
    // are passed over on their signature alone, without reading a unit.
    std::vector<quint64> signatures;

    void add(QStringView text, bool lowerCase);
    void reserve(qsizetype entries, qsizetype moreUnits);
    // Appends to `found` each entry containing `query`, in order: of all
    // entries, or of `among` when given.
    void find(std::u16string_view query, std::vector<quint32>& found) const;
    void find(std::u16string_view query, const std::vector<quint32>& among, std::vector<quint32>& found) const;
    // find() over all entries by scanning their units for `query`'s first
    // two units, eight places at a time.
    void scan(std::u16string_view query, std::vector<quint32>& found) const;
  };

  StockMatches::Stocks stocks_;
  Column codes_;
  Column names_;
  Column pinyin_;
  qsizetype covered_ = 0;
};
