#include "pages/splash/stock_search_index.h"

namespace {

constexpr int kListedStock = 1;

bool isListedStock(const StockInfo& stock) { return stock.kind && *stock.kind == kListedStock; }

// One UTF-16 unit in lower case; ASCII without a table look-up. Codes and
// names are lowered unit by unit, the way the query's units are compared.
inline char16_t lowerUnit(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
  return QChar::isSurrogate(c) ? c : char16_t(QChar::toLower(c));
}

}  // namespace

void StockSearchIndex::Column::add(QStringView text, bool lowerCase) {
  const char16_t* data = text.utf16();
  if (lowerCase) {
    for (qsizetype i = 0; i < text.size(); ++i) units.push_back(lowerUnit(data[i]));
  } else {
    units.append(data, std::size_t(text.size()));
  }
  starts.push_back(units.size());
}

void StockSearchIndex::Column::reserve(qsizetype entries, qsizetype moreUnits) {
  units.reserve(units.size() + std::size_t(moreUnits));
  starts.reserve(starts.size() + std::size_t(entries));
}

void StockSearchIndex::Column::find(std::u16string_view query, std::vector<quint32>& found) const {
  const std::u16string_view all(units);
  std::size_t entry = 0;
  for (std::size_t at = all.find(query); at != std::u16string_view::npos; at = all.find(query, at)) {
    while (starts[entry + 1] <= at) ++entry;
    // A match running into the next entry's text is no match of this one.
    if (at + query.size() > starts[entry + 1]) {
      ++at;
      continue;
    }
    found.push_back(quint32(entry));
    at = starts[entry + 1];
  }
}

void StockSearchIndex::Column::find(std::u16string_view query, const std::vector<quint32>& among,
                                    std::vector<quint32>& found) const {
  const char16_t* data = units.data();
  for (const quint32 entry : among) {
    const std::u16string_view text(data + starts[entry], starts[entry + 1] - starts[entry]);
    if (text.find(query) != std::u16string_view::npos) found.push_back(entry);
  }
}

void StockSearchIndex::cover(const StockMap& stocks) {
  for (auto it = stocks.begin() + covered_; it != stocks.end(); ++it) {
    const std::shared_ptr<StockInfo>& stock = it->second;
    if (!stock || !isListedStock(*stock)) continue;
    stocks_.append(stock);
    codes_.add(stock->code, true);
    names_.add(stock->name, true);
    // The pinyin text is compared as stored.
    pinyin_.add(stock->searchPinyin, false);
  }
  covered_ = stocks.size();
}

void StockSearchIndex::reserve(qsizetype stocks, qsizetype codeUnits, qsizetype nameUnits, qsizetype pinyinUnits) {
  stocks_.reserve(stocks_.size() + stocks);
  codes_.reserve(stocks, codeUnits);
  names_.reserve(stocks, nameUnits);
  pinyin_.reserve(stocks, pinyinUnits);
}

StockMatches StockSearchIndex::suggestions(const QString& text, const StockMatches* previous) const {
  StockMatches m;
  if (text.isEmpty()) return m;
  m.query_ = text.toLower();
  m.stocks_ = stocks_;
  const std::u16string_view query(reinterpret_cast<const char16_t*>(m.query_.utf16()), std::size_t(m.query_.size()));
  const Column* columns[] = {&codes_, &names_, &pinyin_};
  // The earlier matches hold every match of a text that holds their text,
  // when they were made of this very list: it detaches from them as it
  // grows, so a list that has grown since is another list.
  const bool narrow = previous && !previous->query_.isEmpty() &&
                      previous->stocks_.constData() == stocks_.constData() && m.query_.contains(previous->query_);
  for (int run = 0; run < StockMatches::kRunCount; ++run) {
    std::vector<quint32>& found = m.runs_[std::size_t(run)];
    if (narrow) {
      // At most what matched before: one allocation, no growing.
      const std::vector<quint32>& among = previous->runs_[std::size_t(run)];
      found.reserve(among.size());
      columns[run]->find(query, among, found);
    } else {
      columns[run]->find(query, found);
    }
  }
  return m;
}
