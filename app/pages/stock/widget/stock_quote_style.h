// The texts and colours that the stock page's panels share: prices with the
// instrument's decimals, "--" for what is not known, and the colours of a
// change and of a price against the previous close.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/decimal_format.h"

namespace stock_quote_style {

inline const QString kNone = QStringLiteral("--");

inline QString price(double value, int decimals) { return decimal::fixedText(value, decimals); }
// "--" when absent.
inline QString optionalFixed(const std::optional<double>& value, int decimals, const QString& suffix = {}) {
  return value ? decimal::fixedText(*value, decimals) + suffix : kNone;
}

// Up for a rise, down for a fall, neutral for no change.
inline QColor changeColor(double change) {
  if (change > 0) return TdFixedColors::of(TdFixedColors::kRise);
  if (change < 0) return TdFixedColors::of(TdFixedColors::kFall);
  return TdColorConfig().HASH_COLOR_C5CDD8_222222;
}

// A price against the previous close.
inline QColor priceColor(double price, double preClose) {
  if (price > preClose) return TdFixedColors::of(TdFixedColors::kRise);
  if (price < preClose) return TdFixedColors::of(TdFixedColors::kFall);
  return TdColorConfig().COLOR_EEEEEE_222222;
}

}  // namespace stock_quote_style
