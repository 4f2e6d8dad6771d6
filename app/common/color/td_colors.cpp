/*
 * Builds the input-field borders, which differ only in side colour, and joins them into one style
 * sheet. Each border is a function-local static, so its colour is settled at the first call, while
 * fieldColor() asks the palette holder anew.
 */
#include "common/color/td_colors.h"

#include "common/color/td_theme_color.h"

namespace {

constexpr int kBorderWidth = 1;
constexpr int kBorderRadius = 2;

TdBorderStyle outlined(const QColor& side) { return TdBorderStyle{side, kBorderWidth, kBorderRadius}; }

}  // namespace

const TdBorderStyle& TdColors::inputFocusedBorder() {
  static const TdBorderStyle style = outlined(QColor::fromRgba(0xFFC29B46));
  return style;
}

const TdBorderStyle& TdColors::inputNormalBorder() {
  // The palette is asked only while this static is being initialised; later calls return the same
  // object.
  static const TdBorderStyle style =
      outlined(TdThemeColor::instance().configColor(QStringLiteral("#COLOR_4F535A_B9B9B9")));
  return style;
}

const TdBorderStyle& TdColors::inputDisableBorder() {
  static const TdBorderStyle style = outlined(QColor::fromRgba(0xFF323436));
  return style;
}

QString TdColors::lineEditStyleSheet() {
  // Later rules win, so focus and disabled come after the plain rule.
  return inputNormalBorder().lineEditRule() + QLatin1Char('\n') + inputFocusedBorder().lineEditRule(QStringLiteral("focus")) +
         QLatin1Char('\n') + inputDisableBorder().lineEditRule(QStringLiteral("disabled"));
}

QColor TdColors::fieldColor() { return TdThemeColor::instance().configColor(QStringLiteral("COLOR_EEEEEE_222222")); }
