#include "widgets/glyph_masks.h"

#include <QColorSpace>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "widgets/raster_pixels.h"
#include "widgets/td_fonts.h"

namespace {

// The gamma the raster engine blends outline glyphs with on the desktop
// platforms, and the size of its tables (a channel in sixteenths).
constexpr qreal kGamma = 1.7;
constexpr int kTableSize = 255 * 16 + 1;

// A glyph is drawn alone onto a clear image as large as its outline's
// box with this margin all round (its pixels may reach past the outline's
// box).
constexpr int kScratchMargin = 4;

// Glyphs of a line drawn at once, at most.
constexpr int kMaxGlyphs = 64;

// x * a / 255 per channel, rounded, as the raster engine multiplies.
quint32 byteMul(quint32 x, quint32 a) {
  quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
  t = (t + ((t >> 8) & 0xff00ff00ff00ffULL) + 0x80008000800080ULL) >> 8;
  t &= 0x00ff00ff00ff00ffULL;
  return quint32(t) | quint32(t >> 24);
}

// The opaque `src` over `dst` at `coverage`, without gamma.
void blendPixel(QRgb& dst, QRgb src, int coverage) {
  if (coverage == 255) {
    dst = src;
    return;
  }
  const quint32 s = byteMul(src, quint32(coverage));
  dst = s + byteMul(dst, qAlpha(~s));
}

// x * alpha / 65535, rounded as the engine rounds.
quint32 mul65535(quint32 x, quint32 alpha) {
  const quint32 p = x * alpha;
  return (p + (p >> 16) + 0x8000U) >> 16;
}

quint64 maskKey(quint32 glyph, int fractionX, int fractionY) {
  return (quint64(glyph) << 12) | quint64(fractionX << 6) | quint64(fractionY);
}

// The engine's gamma-corrected blend of an opaque pen over an opaque ground,
// by coverage, kept for the grounds met lately: a table per ground and pen,
// worked out entry by entry as coverages come. One for every font: the
// blend depends on the colours alone. The tables are many (2 MB): the
// colours of the sweeps' columns come round from frame to frame and cell to
// cell, and 32 tables that stayed in the nearest cache measured slower.
class GammaBlends {
 public:
  static constexpr int kTables = 2048;

  struct Table {
    QRgb ground = 0;  // transparent: none yet (blends are over opaque grounds)
    QRgb pen = 0;
    std::array<quint32, 4> groundLinear{};  // red, green, blue, alpha
    std::array<quint32, 4> penLinear{};
    std::array<QRgb, 256> blended{};  // 0 for one not worked out yet
  };

  // The tables of the calling thread (painting is the UI thread's, but a
  // picture may be drawn on another).
  static GammaBlends& shared() {
    static thread_local GammaBlends blends;
    return blends;
  }

  Table& table(QRgb ground, QRgb pen) {
    const quint32 slot = ((ground * 0x9E3779B1U) ^ (pen * 0x85EBCA77U)) >> 21;
    Table& table = tables_[slot];
    if (table.ground == ground && table.pen == pen) return table;
    table.ground = ground;
    table.pen = pen;
    // Both in linear light, 16 bits a channel.
    table.groundLinear = {linear(qRed(ground)), linear(qGreen(ground)), linear(qBlue(ground)),
                          quint32(qAlpha(ground)) * 257};
    table.penLinear = {linear(qRed(pen)), linear(qGreen(pen)), linear(qBlue(pen)), 65535};
    table.blended.fill(0);
    return table;
  }

  QRgb blend(Table& table, int coverage) const {
    QRgb& kept = table.blended[std::size_t(coverage)];
    if (kept) return kept;
    const quint32 a1 = quint32(coverage) * 257, a2 = quint32(255 - coverage) * 257;
    std::array<quint32, 4> mixed;
    for (std::size_t lane = 0; lane < 4; ++lane)
      mixed[lane] = (mul65535(table.penLinear[lane], a1) + mul65535(table.groundLinear[lane], a2)) & 0xffff;
    const auto back = [this](quint32 v) {
      v -= v >> 8;
      return (quint32(fromLinear_[v >> 4]) + 0x80) >> 8;
    };
    const quint32 alphaLane = mixed[3] - (mixed[3] >> 8);
    const quint32 alpha = std::min<quint32>((alphaLane + 0x80) >> 8, 255);
    kept = (alpha << 24) | (back(mixed[0]) << 16) | (back(mixed[1]) << 8) | back(mixed[2]);
    return kept;
  }

 private:
  static_assert(kTables == 1 << 11);

  GammaBlends() : tables_(kTables) {
    for (int i = 0; i < kTableSize; ++i) {
      toLinear_[std::size_t(i)] = quint16(qRound(qPow(i / qreal(255 * 16), kGamma) * (255 * 256)));
      fromLinear_[std::size_t(i)] = quint16(qRound(qPow(i / qreal(255 * 16), qreal(1) / kGamma) * (255 * 256)));
    }
  }
  quint32 linear(int channel) const {
    const quint32 t = toLinear_[std::size_t(channel) << 4];
    return t + (t >> 8);
  }

  std::array<quint16, kTableSize> toLinear_{};
  std::array<quint16, kTableSize> fromLinear_{};
  std::vector<Table> tables_;
};

}  // namespace

bool GlyphMasks::engineBlendsAppFiguresAsMasks() {
  const QRawFont raw = QRawFont::fromFont(TdFonts::font(12));
  const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("0123456789"));
  QList<QPointF> positions;
  qreal x = 0;
  for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
    positions.append(QPointF(x, 0));
    x += advance.x();
  }
  GlyphMasks masks;
  masks.learnBlend(raw, glyphs.constData(), positions.constData(), int(glyphs.size()));
  return masks.blend_ == Blend::Gamma || masks.blend_ == Blend::Plain;
}

void GlyphMasks::setFont(const QRawFont& raw, const quint32* glyphs, const QPointF* positions, int count) {
  if (RasterPixels::decision().on) return learnBlend(raw, glyphs, positions, count);
  raw_ = raw;
  masks_.clear();
  blend_ = Blend::Painter;
}

void GlyphMasks::learnBlend(const QRawFont& raw, const quint32* glyphs, const QPointF* positions, int count) {
  raw_ = raw;
  masks_.clear();
  blend_ = Blend::Painter;
  // Larger glyphs are filled as paths, not blended from a cache.
  if (!raw_.isValid() || raw_.pixelSize() >= 64 || count <= 0 || count > kMaxGlyphs) return;
  // The engine's own drawing of the line, on a dark and a light ground,
  // tells which blend it uses for this font.
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setRawData(glyphs, positions, count);
  // The line on grounds just large enough for it, at a fraction of a pixel.
  const QRectF extent = run.boundingRect();
  const QPointF origin(4.3, std::ceil(-extent.top()) + 8.6);
  const QSize size(int(std::ceil(extent.right())) + 16, int(std::ceil(origin.y() + extent.bottom())) + 8);
  struct Trial {
    QRgb ground, pen;
  };
  constexpr std::array<Trial, 3> trials = {
      {{0xFF1E1F22, 0xFFFB5B51}, {0xFFFFFFFF, 0xFF222222}, {0xFF283139, 0xFF2EBD85}}};
  // Whether the masks leave the engine's pixels on images of `format`, with
  // antialiasing (of shapes) on or off.
  const auto sameAsEngine = [&](QImage::Format format, bool antialiased = false) {
    QImage drawn(size, format);
    QImage blended(size, format);
    for (const Trial& trial : trials) {
      drawn.fill(QColor::fromRgba(trial.ground));
      blended.fill(QColor::fromRgba(trial.ground));
      {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.setPen(QColor::fromRgba(trial.pen));
        painter.drawGlyphRun(origin, run);
        (antialiased ? antialiasedHints_ : renderHints_) = int(painter.renderHints());
      }
      QPainter painter(&blended);
      painter.setRenderHint(QPainter::Antialiasing, antialiased);
      painter.setPen(QColor::fromRgba(trial.pen));
      if (!drawOn(RasterPixels::ofAnyRun(painter), painter, origin, glyphs, positions, count, std::nullopt) ||
          blended != drawn)
        return false;
    }
    return true;
  };
  // The plain blend is tried first: the gamma tables take a while to make,
  // and a font that blends plainly never needs them. The trials' grounds and
  // pens tell the two blends apart wherever a glyph partly covers a pixel.
  opaqueImages_ = false;
  antialiasedHints_ = -1;
  for (const Blend blend : {Blend::Plain, Blend::Gamma}) {
    blend_ = blend;
    if (!sameAsEngine(QImage::Format_ARGB32_Premultiplied)) continue;
    // A window's backing store and a pixmap are opaque images on some
    // platforms.
    opaqueImages_ = true;
    opaqueImages_ = sameAsEngine(QImage::Format_RGB32);
    // A painter that smooths its lines (a chart's) draws its texts between
    // them: they take the masks too where the engine draws them alike, on
    // every kind of image the masks draw into.
    if (!sameAsEngine(QImage::Format_ARGB32_Premultiplied, true) ||
        (opaqueImages_ && !sameAsEngine(QImage::Format_RGB32, true)))
      antialiasedHints_ = -1;
    return;
  }
  blend_ = Blend::Painter;
  masks_.clear();
}

const GlyphMasks::Mask& GlyphMasks::mask(quint32 glyph, int fractionX, int fractionY) {
  const quint64 key = maskKey(glyph, fractionX, fractionY);
  if (const auto found = masks_.constFind(key); found != masks_.constEnd()) return *found;
  // Drawn alone onto a clear image, a glyph leaves its coverage in every
  // channel: the engine blends plainly where the ground is not opaque.
  const QRectF outline = raw_.boundingRect(glyph);
  const QPoint origin(kScratchMargin - int(std::floor(outline.left())),
                      kScratchMargin - int(std::floor(outline.top())));
  const QSize size(origin.x() + int(std::ceil(outline.right())) + kScratchMargin + 1,
                   origin.y() + int(std::ceil(outline.bottom())) + kScratchMargin + 1);
  QImage scratch(size, QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  {
    QPainter painter(&scratch);
    painter.setPen(QColor(Qt::white));
    QGlyphRun run;
    run.setRawFont(raw_);
    const QPointF at(0, 0);
    run.setRawData(&glyph, &at, 1);
    painter.drawGlyphRun(QPointF(origin.x() + fractionX / 64.0, origin.y() + fractionY / 64.0), run);
  }
  int left = size.width(), top = size.height(), right = -1, bottom = -1;
  for (int y = 0; y < size.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      if (!qAlpha(line[x])) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Mask made;
  if (right >= 0) {
    // A glyph that reaches the edge may have been cut: it is left to the painter.
    made.usable = left > 0 && top > 0 && right < size.width() - 1 && bottom < size.height() - 1;
    made.left = left - origin.x();
    made.top = top - origin.y();
    made.width = right - left + 1;
    made.height = bottom - top + 1;
    made.coverage.resize(std::size_t(made.width) * std::size_t(made.height));
    for (int y = 0; y < made.height; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(top + y)) + left;
      for (int x = 0; x < made.width; ++x)
        made.coverage[std::size_t(y * made.width + x)] = quint8(qAlpha(line[x]));
    }
  }
  return *masks_.insert(key, std::move(made));
}

bool GlyphMasks::draw(QPainter& painter, const QPointF& origin, const quint32* glyphs, const QPointF* positions,
                      int count, const std::optional<QRect>& clip) {
  return drawOn(RasterPixels::of(painter), painter, origin, glyphs, positions, count, clip);
}

bool GlyphMasks::drawOn(const std::optional<RasterPixels>& pixels, QPainter& painter, const QPointF& origin,
                        const quint32* glyphs, const QPointF* positions, int count, const std::optional<QRect>& clip) {
  if (blend_ != Blend::Gamma && blend_ != Blend::Plain) return false;
  if (!pixels || count <= 0 || count > kMaxGlyphs) return false;
  QImage& image = pixels->image();
  if ((image.format() == QImage::Format_RGB32 && !opaqueImages_) ||
      image.colorSpace().transferFunction() == QColorSpace::TransferFunction::Linear)
    return false;
  const int hints = int(painter.renderHints());
  if (hints != renderHints_ && hints != antialiasedHints_) return false;
  const QPen& pen = painter.pen();
  if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern) return false;
  const QColor color = pen.color();
  const QRgb argb = color.rgba64().toArgb32();
  if (color.spec() == QColor::ExtendedRgb || qAlpha(argb) != 255 || color.rgba64() != QRgba64::fromArgb32(argb))
    return false;
  const QTransform& transform = painter.deviceTransform();
  // Where the pixels may change, in the image's own: within `clip`, and
  // where the painter may change them.
  QRect bounds = image.rect();
  if (clip) bounds &= clip->translated(pixels->offset());
  // Each glyph where the engine puts it: its position in 1/64 pixel, cut
  // toward zero, after the painter's translation, and its mask.
  struct Placed {
    const Mask* mask;
    QPoint at;
  };
  std::array<Placed, kMaxGlyphs> placed;
  if (masks_.size() > kMaxMasks - count) masks_.clear();
  const qsizetype known = masks_.size();
  for (int i = 0; i < count; ++i) {
    const QPointF at = transform.map(origin + positions[i]);
    const QPoint fixed(int(at.x() * qreal(64)), int(at.y() * qreal(64)));
    const Mask& m = mask(glyphs[i], fixed.x() & 63, fixed.y() & 63);
    if (!m.usable) return false;
    placed[std::size_t(i)] = {&m, fixed};
  }
  // Then the box each mask covers. Making a mask may move those made before
  // it: where this draw made any, they are looked up again.
  const bool moved = masks_.size() != known;
  std::array<QRect, kMaxGlyphs> places;
  QRect reach;
  for (int i = 0; i < count; ++i) {
    Placed& glyph = placed[std::size_t(i)];
    if (moved) glyph.mask = &*masks_.constFind(maskKey(glyphs[i], glyph.at.x() & 63, glyph.at.y() & 63));
    const Mask& m = *glyph.mask;
    // A glyph without ink (a space) has no box, and meets nothing.
    places[std::size_t(i)] = m.width == 0 ? QRect()
                                          : QRect((glyph.at.x() >> 6) + m.left, (glyph.at.y() >> 6) + m.top,
                                                  m.width, m.height);
    reach |= places[std::size_t(i)];
  }
  bounds &= reach;
  const qsizetype stride = image.bytesPerLine();
  // Written in place: the image is not shared, and the painter holds no
  // pixels of its own.
  auto* bits = const_cast<uchar*>(image.constBits());
  const auto blendWithin = [&](const QRect& within) {
    for (int i = 0; i < count; ++i) {
      const QRect& place = places[std::size_t(i)];
      if (place.intersects(within)) blendInto(bits, stride, *placed[std::size_t(i)].mask, place, within, argb);
    }
  };
  // A pixel lies in one rectangle of the engine's region: the glyphs over
  // it are still blended in their order. A widget's region may hold many
  // rectangles (the cells of a list being painted) that the line misses.
  pixels->forEachPart(bounds, blendWithin);
  return true;
}

void GlyphMasks::blendInto(uchar* bits, qsizetype stride, const Mask& m, const QRect& place, const QRect& bounds,
                           QRgb pen) {
  const QRect drawn = place & bounds;
  GammaBlends* blends = blend_ == Blend::Gamma ? &GammaBlends::shared() : nullptr;
  // Column by column: a ground of one colour down a column (a sweep's)
  // keeps its table of blends.
  GammaBlends::Table* table = nullptr;
  for (int x = drawn.left(); x <= drawn.right(); ++x) {
    const quint8* coverage = m.coverage.data() + (x - place.left());
    uchar* pixel = bits + x * qsizetype(sizeof(QRgb));
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
      const int c = coverage[(y - place.top()) * m.width];
      if (c == 0) continue;
      QRgb& dst = *reinterpret_cast<QRgb*>(pixel + y * stride);
      if (c == 255 || blend_ == Blend::Plain || dst < 0xff000000) {
        blendPixel(dst, pen, c);
        continue;
      }
      if (!table || table->ground != dst || table->pen != pen) table = &blends->table(dst, pen);
      dst = blends->blend(*table, c);
    }
  }
}
