// A set of the palette colours that views paint with.
//
// A view builds its own set where it needs colours (sets are cheap, neither
// cached nor shared) and reads a colour by its palette key, either through a
// field named after the key or through color(key):
//
//   const TdColorConfig colors;
//   label->setStyleSheet(... colors.COLOR_F4B019_DD8A06.name() ...);
//   painter.setPen(colors.color("#COLOR_C5CDD8_555555"));
//
// Fields named HASH_... stand for the keys that begin with "#".
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "common/color/palette_entries.h"

class TdColorConfig {
 public:
  // Resolves all colours now, in field order, from the palette holder.
  TdColorConfig() = default;

  // The set's colour of `key`; opaque black for a key that is not in the set
  // (the palette-only key among them).
  QColor color(const QString& key) const;

  // The keys of the set, in field order.
  static const QStringList& keys();
  static constexpr int kCount = 49;

  // Default initialisers run in declaration order, which is the field order.
#define TD_DECLARE_FIELD(id, key, argb) const QColor id = resolve(QStringLiteral(key));
  TD_COLOR_SET_ENTRIES(TD_DECLARE_FIELD)
#undef TD_DECLARE_FIELD

 private:
  static QColor resolve(const QString& key);
};
