#include "pages/main/widget/stock_search.h"

#include <vector>

#include "platform/translations.h"
#include "services/bean/stock_info.h"

namespace {

constexpr int kListedStock = 1;

bool isListedStock(const StockInfo& stock) { return stock.kind && *stock.kind == kListedStock; }

// One UTF-16 unit in lower case; ASCII without a table look-up. Codes and
// names are compared unit by unit, so nothing is allocated per stock.
inline char16_t lowerUnit(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
  return QChar::isSurrogate(c) ? c : char16_t(QChar::toLower(c));
}

// Whether `text` contains `query`; with `lowerText` each unit of the text is
// taken in lower case first (the query already is).
template <bool lowerText>
bool containsQuery(QStringView text, QStringView query) {
  const qsizetype n = query.size();
  const qsizetype last = text.size() - n;
  const char16_t* t = text.utf16();
  const char16_t* q = query.utf16();
  auto unit = [t](qsizetype i) { return lowerText ? lowerUnit(t[i]) : t[i]; };
  for (qsizetype i = 0; i <= last; ++i) {
    if (unit(i) != q[0]) continue;
    qsizetype k = 1;
    while (k < n && unit(i + k) == q[k]) ++k;
    if (k == n) return true;
  }
  return false;
}

}  // namespace

QList<std::shared_ptr<StockInfo>> stockSuggestions(const StockMap& stocks, const QString& text) {
  QList<std::shared_ptr<StockInfo>> result;
  if (text.isEmpty()) return result;
  const QString query = text.toLower();

  // One scan visits each stock once and sorts its matches into the three
  // runs; the name and pinyin runs are appended after the code run. (Three
  // scans give the same list, but fetch every record from memory three
  // times.)
  result.reserve(stocks.size());
  std::vector<const std::shared_ptr<StockInfo>*> byName;
  std::vector<const std::shared_ptr<StockInfo>*> byPinyin;
  for (const auto& entry : stocks) {
    const std::shared_ptr<StockInfo>& stock = entry.second;
    if (!stock || !isListedStock(*stock)) continue;
    if (containsQuery<true>(stock->code, query)) result.append(stock);
    if (containsQuery<true>(stock->name, query)) byName.push_back(&stock);
    // The pinyin text is compared as stored.
    if (containsQuery<false>(stock->searchPinyin, query)) byPinyin.push_back(&stock);
  }
  for (const auto* stock : byName) result.append(*stock);
  for (const auto* stock : byPinyin) result.append(*stock);
  return result;
}

QString marketLabel(const QString& marketNo) {
  if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102")) return translate(QStringLiteral("沪深"));
  if (marketNo == QLatin1String("103")) return translate(QStringLiteral("港股"));
  if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105") || marketNo == QLatin1String("106"))
    return translate(QStringLiteral("美股"));
  return QString();
}
