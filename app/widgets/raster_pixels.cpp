#include "widgets/raster_pixels.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <cstring>

#include "widgets/glyph_masks.h"

namespace {

RasterPixels::Decision decidedFromEnvironment() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return RasterPixels::decide(qgetenv(RasterPixels::kSwitch), screen ? screen->devicePixelRatio() : 1.0,
                              &GlyphMasks::engineBlendsAppFiguresAsMasks);
}

RasterPixels::Decision& runDecision() {
  static RasterPixels::Decision decision = decidedFromEnvironment();
  return decision;
}

}  // namespace

QString RasterPixels::Decision::line() const {
  return QStringLiteral("fast paint path: %1 (%2)").arg(on ? QStringLiteral("on") : QStringLiteral("off"), reason);
}

RasterPixels::Decision RasterPixels::decide(const QByteArray& switchValue, qreal screenRatio,
                                            const std::function<bool()>& enginesBlendIsKnown) {
  if (switchValue.trimmed() == "0") return {false, QStringLiteral("%1=0").arg(QLatin1String(kSwitch))};
  // A scaled painter places no pixel as it is: every painter of the run
  // would decline.
  if (screenRatio != 1.0) return {false, QStringLiteral("the screen is scaled by %1").arg(screenRatio)};
  if (!enginesBlendIsKnown())
    return {false, QStringLiteral("the engine blends text otherwise than the masks (its gamma is not 1.7)")};
  return {true, QStringLiteral("%1=0 turns it off").arg(QLatin1String(kSwitch))};
}

const RasterPixels::Decision& RasterPixels::decision() { return runDecision(); }

void RasterPixels::decideAgainForTests() { runDecision() = decidedFromEnvironment(); }

bool RasterPixels::isPlain(const QPainter& painter) {
  const QTransform& transform = painter.deviceTransform();
  return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
         transform.dy() == std::floor(transform.dy()) && painter.opacity() == 1.0 &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

std::optional<RasterPixels> RasterPixels::of(QPainter& painter) {
  if (!decision().on) return std::nullopt;
  return ofAnyRun(painter);
}

std::optional<RasterPixels> RasterPixels::ofAnyRun(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !isPlain(painter)) return std::nullopt;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || !image->isDetached())
    return std::nullopt;
  const QTransform& transform = painter.deviceTransform();
  const QPoint offset(int(transform.dx()), int(transform.dy()));
  QRect bounds = image->rect();
  // A clip of one rectangle keeps to it; one of any other shape may be a
  // path, which the engine fills its own way.
  if (painter.hasClipping()) {
    const QRegion own = painter.clipRegion();
    if (own.rectCount() > 1) return std::nullopt;
    bounds &= own.boundingRect().translated(offset);
  }
  return RasterPixels(*image, offset, bounds, engine->systemClip());
}

void RasterPixels::copy(const QImage& source, const QPoint& from, const QRect& to) const {
  const qsizetype stride = image_->bytesPerLine(), sourceStride = source.bytesPerLine();
  auto* bits = const_cast<uchar*>(image_->constBits());
  const uchar* sourceBits = source.constBits();
  // An image pixel plus `shift` is its source pixel.
  const QPoint shift = from - to.topLeft() - offset_;
  forEachPart(to.translated(offset_), [&](const QRect& part) {
    const auto bytes = std::size_t(part.width()) * sizeof(QRgb);
    for (int y = part.top(); y <= part.bottom(); ++y)
      std::memcpy(bits + y * stride + part.left() * qsizetype(sizeof(QRgb)),
                  sourceBits + (y + shift.y()) * sourceStride + (part.left() + shift.x()) * qsizetype(sizeof(QRgb)),
                  bytes);
  });
}
