/*
 * Compares the market number as exact text, so "0101" gets the empty label, and calls translate()
 * afresh each time, keeping no result.
 */
#include "widgets/stock_search.h"

#include "platform/translations.h"

QString marketLabel(const QString& marketNo) {
  if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102")) return translate(QStringLiteral("沪深"));
  if (marketNo == QLatin1String("103")) return translate(QStringLiteral("港股"));
  if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105") || marketNo == QLatin1String("106"))
    return translate(QStringLiteral("美股"));
  return QString();
}
