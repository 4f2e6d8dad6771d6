/*
 * Answers key lookups from the one palette that darkColor() builds, handing the colour out as a
 * copy.
 */
#include "common/color/abs_theme_color_config.h"

#include "common/color/dark_color.h"

QColor AbsThemeColorConfig::configColor(const QString& key) const {
  const auto& palette = darkColor();
  const auto it = palette.constFind(key);
  return it != palette.cend() ? *it : QColor::fromRgba(kMissingColor);
}
