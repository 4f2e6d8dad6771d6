/*
 * Builds a font from the theme's family, sized in pixels rather than points.
 */
#include "widgets/td_fonts.h"

#include "common/config/app_theme.h"

namespace TdFonts {

QFont font(int pixelSize, int weight) {
  QFont f(AppTheme::fontFamily());
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace TdFonts
