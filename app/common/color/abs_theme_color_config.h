// Base of the palette holders: resolves a palette key to its colour.
#pragma once

#include <QColor>
#include <QString>

class AbsThemeColorConfig {
 public:
  virtual ~AbsThemeColorConfig() = default;

  // What a key that the palette lacks resolves to.
  static constexpr QRgb kMissingColor = 0xFF000000;

  // The palette's colour of `key`; opaque black (0xFF000000) when the palette
  // lacks the key. Nothing is reported for a missing key.
  QColor configColor(const QString& key) const;

 protected:
  AbsThemeColorConfig() = default;
};
