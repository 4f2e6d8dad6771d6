/*
 * Hands out one function-local static holder, built on the first call.
 */
#include "common/color/td_theme_color.h"

TdThemeColor& TdThemeColor::instance() {
  static TdThemeColor holder;
  return holder;
}
