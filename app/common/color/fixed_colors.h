// Colours that carry a meaning of their own and are therefore fixed rather
// than taken from the palette: prices above the previous close are red, below
// (or unchanged) green, and the accent is the house's gold. The shared
// buttons add the dark text that sits on the accent and the deeper gold of
// the flat buttons and their borders.
#pragma once

#include <QColor>

struct TdFixedColors {
  static constexpr QRgb kRise = 0xFFFB5B51;
  static constexpr QRgb kFall = 0xFF27BB81;
  static constexpr QRgb kAccent = 0xFFF4B019;
  static constexpr QRgb kTextOnAccent = 0xFF222222;
  static constexpr QRgb kButtonGold = 0xFFE9AA1E;

  static QColor rise() { return QColor::fromRgba(kRise); }
  static QColor fall() { return QColor::fromRgba(kFall); }
  static QColor accent() { return QColor::fromRgba(kAccent); }
  static QColor textOnAccent() { return QColor::fromRgba(kTextOnAccent); }
  static QColor buttonGold() { return QColor::fromRgba(kButtonGold); }
};
