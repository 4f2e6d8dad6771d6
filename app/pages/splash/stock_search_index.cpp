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

template <class Found>
void StockSearchIndex::Column::find(std::u16string_view query, Found found) const {
  const std::u16string_view all(units);
  std::size_t entry = 0;
  for (std::size_t at = all.find(query); at != std::u16string_view::npos; at = all.find(query, at)) {
    while (starts[entry + 1] <= at) ++entry;
    // A match running into the next entry's text is no match of this one.
    if (at + query.size() > starts[entry + 1]) {
      ++at;
      continue;
    }
    found(entry);
    at = starts[entry + 1];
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

QList<std::shared_ptr<StockInfo>> StockSearchIndex::suggestions(const QString& text) const {
  QList<std::shared_ptr<StockInfo>> result;
  if (text.isEmpty()) return result;
  const QString lowered = text.toLower();
  const QStringView view(lowered);
  const std::u16string_view query(view.utf16(), std::size_t(view.size()));
  const auto append = [&](std::size_t i) { result.append(stocks_[qsizetype(i)]); };
  codes_.find(query, append);
  names_.find(query, append);
  pinyin_.find(query, append);
  return result;
}
