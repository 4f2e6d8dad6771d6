/*
 * Finds a price step by scanning the rule text from the left, then falling back to its last
 * segment and finally to 0.01.
 */
#include "services/bean/min_change_model.h"

#include <QStringList>

namespace {

// A decimal number with white space around it allowed.
std::optional<double> parseDecimal(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> MinChangeModel::getMinChangeResult(const QString& table, double price) {
  const QStringList segments = table.split(QLatin1Char(';'));
  double step = 0;
  for (const QString& segment : segments) {
    const QStringList parts = segment.split(QLatin1Char(','));
    if (parts.size() != 3) continue;
    const std::optional<double> lo = parseDecimal(parts[0]);
    const std::optional<double> hi = parseDecimal(parts[1]);
    // A bad bound ends the lookup even if a later segment would match; a bad step matters only
    // once its segment is chosen.
    if (!lo || !hi) return std::nullopt;
    // With "0,10,0.01;10,20,0.02" a price of 10 takes 0.01, the earlier segment; 25 matches none
    // and gets 0.02 from the fallback.
    if (*lo <= price && price <= *hi) {
      const std::optional<double> found = parseDecimal(parts[2]);
      if (!found) return std::nullopt;
      step = *found;
      break;
    }
  }
  if (step == 0) {
    // split returns at least one element even for an empty table, so last() has something to
    // return.
    const QStringList last = segments.last().split(QLatin1Char(','));
    if (last.size() == 3) {
      const std::optional<double> fallback = parseDecimal(last[2]);
      if (!fallback) return std::nullopt;
      step = *fallback;
    }
  }
  return step == 0 ? 0.01 : step;
}
