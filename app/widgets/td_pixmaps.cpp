/*
 * Turns asset paths into pixmaps by way of Qt's application-wide pixmap cache, keyed by the
 * resolved path. Dense and plain files have separate keys, and a missing dense file falls back to
 * the plain one.
 */
#include "widgets/td_pixmaps.h"

#include <QPainter>
#include <QPixmapCache>

#include "common/image/td_theme_image.h"

namespace TdPixmaps {

QPixmap load(const QString& assetPath, qreal devicePixelRatio) {
  if (assetPath.isEmpty()) return {};
  const QString path = TdThemeImage::resourcePath(assetPath);
  if (devicePixelRatio > 1.0) {
    QString dense = path;
    const qsizetype dot = dense.lastIndexOf(QLatin1Char('.'));
    dense.insert(dot < 0 ? dense.size() : dot, QStringLiteral("@2x"));
    QPixmap pixmap;
    if (QPixmapCache::find(dense, &pixmap) || pixmap.load(dense)) {
      QPixmapCache::insert(dense, pixmap);
      // The ratio is the file's, not the screen's: a 32 px image measures 16 even at 1.5.
      pixmap.setDevicePixelRatio(2.0);
      return pixmap;
    }
  }
  QPixmap pixmap;
  if (!QPixmapCache::find(path, &pixmap) && pixmap.load(path)) QPixmapCache::insert(path, pixmap);
  return pixmap;
}

QPixmap tinted(const QString& assetPath, const QColor& color, qreal devicePixelRatio) {
  QPixmap pixmap = load(assetPath, devicePixelRatio);
  if (pixmap.isNull()) return pixmap;
  // Painting detaches this copy, so the cached image keeps its colours.
  QPainter painter(&pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(QRect(QPoint(0, 0), logicalSize(pixmap)), color);
  return pixmap;
}

QSize logicalSize(const QPixmap& pixmap) {
  if (pixmap.isNull()) return {};
  return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
}

}  // namespace TdPixmaps
