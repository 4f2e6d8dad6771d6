/*
 * Expands the two entry lists into one hash; should a key stand in both, the later insert would
 * replace the earlier colour.
 */
#include "common/color/dark_color.h"

#include "common/color/palette_entries.h"

const QHash<QString, QColor>& darkColor() {
  static const QHash<QString, QColor> palette = [] {
    QHash<QString, QColor> p;
#define TD_ADD_ENTRY(id, key, argb) p.insert(QStringLiteral(key), QColor::fromRgba(argb));
    TD_COLOR_SET_ENTRIES(TD_ADD_ENTRY)
    TD_PALETTE_EXTRA_ENTRIES(TD_ADD_ENTRY)
#undef TD_ADD_ENTRY
    return p;
  }();
  return palette;
}
