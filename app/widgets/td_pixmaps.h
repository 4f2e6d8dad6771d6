// Loading the image assets for painting.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace TdPixmaps {

// The image of an asset path ("assets/images/NAME.png") at the given device
// pixel ratio: the "@2x" file on dense screens when there is one. A null
// pixmap for an empty or unknown path.
QPixmap load(const QString& assetPath, qreal devicePixelRatio = 1.0);

// The same image with every visible pixel painted in `color`, keeping its
// shape and edge smoothing: for glyphs whose colour the user chooses.
QPixmap tinted(const QString& assetPath, const QColor& color, qreal devicePixelRatio = 1.0);

// The logical size of a pixmap (its pixel size over its pixel ratio).
QSize logicalSize(const QPixmap& pixmap);

}  // namespace TdPixmaps
