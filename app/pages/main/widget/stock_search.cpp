#include "pages/main/widget/stock_search.h"

#include <QStringMatcher>

#include "platform/translations.h"
#include "services/bean/stock_info.h"

namespace {

constexpr int kListedStock = 1;

bool isListedStock(const StockInfo& stock) { return stock.kind && *stock.kind == kListedStock; }

}  // namespace

QList<std::shared_ptr<StockInfo>> stockSuggestions(const StockMap& stocks, const QString& text) {
  QList<std::shared_ptr<StockInfo>> result;
  if (text.isEmpty()) return result;
  const QString query = text.toLower();

  // Code and name are compared without regard to case, which for a
  // lower-case query is the same as lower-casing every code and name, but
  // allocates nothing per stock. The pinyin text is compared as stored.
  const QStringMatcher anyCase(query, Qt::CaseInsensitive);
  const QStringMatcher exact(query, Qt::CaseSensitive);
  struct Run {
    const QStringMatcher& matcher;
    QString StockInfo::*field;
  };
  const Run runs[] = {{anyCase, &StockInfo::code}, {anyCase, &StockInfo::name}, {exact, &StockInfo::searchPinyin}};

  // One scan per run; the first run alone may list every stock.
  result.reserve(stocks.size());
  for (const Run& run : runs) {
    for (const auto& [innerCode, stock] : stocks) {
      if (!stock || !isListedStock(*stock)) continue;
      if (run.matcher.indexIn(QStringView(*stock.*run.field)) >= 0) result.append(stock);
    }
  }
  return result;
}

QString marketLabel(const QString& marketNo) {
  if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102")) return translate(QStringLiteral("沪深"));
  if (marketNo == QLatin1String("103")) return translate(QStringLiteral("港股"));
  if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105") || marketNo == QLatin1String("106"))
    return translate(QStringLiteral("美股"));
  return QString();
}
