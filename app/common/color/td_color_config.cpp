/*
 * Expands one entry list several ways, so that the fields, the key list and the lookup table stay
 * in step. A set copies its colours from the palette holder when built; color() then reads that
 * copy and not the palette.
 */
#include "common/color/td_color_config.h"

#include <QHash>

#include "common/color/td_theme_color.h"

namespace {

#define TD_COUNT_ENTRY(id, key, argb) +1
// The macro turns each entry into +1, so three entries would read 0 +1 +1 +1, which is 3.
static_assert(0 TD_COLOR_SET_ENTRIES(TD_COUNT_ENTRY) == TdColorConfig::kCount, "the set has one field per key");
#undef TD_COUNT_ENTRY

using Field = const QColor TdColorConfig::*;

// Holds pointers to members, not colours, so one table serves every set.
const QHash<QString, Field>& fieldsByKey() {
  static const QHash<QString, Field> fields = {
#define TD_FIELD_BY_KEY(id, key, argb) {QStringLiteral(key), &TdColorConfig::id},
      TD_COLOR_SET_ENTRIES(TD_FIELD_BY_KEY)
#undef TD_FIELD_BY_KEY
  };
  return fields;
}

}  // namespace

QColor TdColorConfig::resolve(const QString& key) { return TdThemeColor::instance().configColor(key); }

QColor TdColorConfig::color(const QString& key) const {
  const auto& fields = fieldsByKey();
  const auto it = fields.constFind(key);
  return it != fields.cend() ? this->*(*it) : QColor::fromRgba(AbsThemeColorConfig::kMissingColor);
}

const QStringList& TdColorConfig::keys() {
  static const QStringList list = {
#define TD_KEY(id, key, argb) QStringLiteral(key),
      TD_COLOR_SET_ENTRIES(TD_KEY)
#undef TD_KEY
  };
  return list;
}
