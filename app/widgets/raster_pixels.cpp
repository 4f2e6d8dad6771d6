#include "widgets/raster_pixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <cstring>

std::optional<RasterPixels> RasterPixels::of(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return std::nullopt;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || !image->isDetached())
    return std::nullopt;
  const QTransform& transform = painter.deviceTransform();
  const QPainter::CompositionMode mode = painter.compositionMode();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
      transform.dy() != std::floor(transform.dy()) || painter.hasClipping() || painter.opacity() != 1.0 ||
      (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source))
    return std::nullopt;
  return RasterPixels(*image, QPoint(int(transform.dx()), int(transform.dy())), engine->systemClip());
}

void RasterPixels::copy(const QImage& source, const QPoint& from, const QRect& to) const {
  const qsizetype stride = image_->bytesPerLine(), sourceStride = source.bytesPerLine();
  auto* bits = const_cast<uchar*>(image_->constBits());
  const uchar* sourceBits = source.constBits();
  // An image pixel plus `shift` is its source pixel.
  const QPoint shift = from - to.topLeft() - offset_;
  forEachPartWithin(allowed_, to.translated(offset_) & image_->rect(), [&](const QRect& part) {
    const auto bytes = std::size_t(part.width()) * sizeof(QRgb);
    for (int y = part.top(); y <= part.bottom(); ++y)
      std::memcpy(bits + y * stride + part.left() * qsizetype(sizeof(QRgb)),
                  sourceBits + (y + shift.y()) * sourceStride + (part.left() + shift.x()) * qsizetype(sizeof(QRgb)),
                  bytes);
  });
}
