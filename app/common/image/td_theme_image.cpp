/*
 * Builds image paths by joining strings: configImage() adds folder and extension, resourcePath()
 * the resource prefix. Neither checks that the image exists.
 */
#include "common/image/td_theme_image.h"

TdThemeImage& TdThemeImage::instance() {
  static TdThemeImage service;
  return service;
}

QString TdThemeImage::configImage(const QString& name) const {
  return QStringLiteral("assets/images/") + name + QStringLiteral(".png");
}

QString TdThemeImage::resourcePath(const QString& assetPath) {
  if (assetPath.startsWith(QLatin1Char(':'))) return assetPath;
  return QStringLiteral(":/") + assetPath;
}
