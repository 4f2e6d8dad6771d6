// Glyphs of one raw font drawn into an image straight from their coverage,
// blended pixel by pixel as the raster engine blends them. For an outline
// font that Qt blends gamma-corrected, the engine calls a conversion to and
// from linear light for every pixel a glyph partly covers, and that is the
// bulk of drawing a quote's figures. Here each glyph's coverage is taken
// once from the engine itself (the glyph drawn alone onto a clear image, at
// the same fraction of a pixel), and the blend of a pen over a ground is
// kept while the ground stays the same colour: the texts of a list mostly
// lie on one ground, and a sweep's colour holds down each column.
//
// The pixels are those of QPainter::drawGlyphRun(): a glyph is placed where
// the engine places it (the same fixed-point position), and blended glyph
// after glyph with the same arithmetic and tables. They follow Qt 6.4
// (6.4.2, Debian 12's): QRasterPaintEngine::drawCachedGlyphs() in
// qpaintengine_raster.cpp (a position in 26.6 fixed point, cut toward zero,
// its fraction choosing the cached glyph), and in qdrawhelper.cpp
// qt_alphamapblit_argb32() with alphamapblend_argb32() (BYTE_MUL over a
// ground that is not opaque, or without gamma; otherwise both colours to
// linear light through QColorTrcLut's tables, 255 * 16 + 1 entries of the
// gamma QGuiApplicationPrivate::colorProfileForA8Text() takes from the
// platform's FontSmoothingGamma, 1.7 on X11, Wayland and offscreen, mixed
// with qt_div_65535() and back). Which blend the engine uses for the font
// (gamma-corrected or plain) is read once from a line it draws; if neither
// matches it, the run's gate is closed, or the painter is not plain (see
// RasterPixels::of()), or its pen is not solid and opaque, draw() declines
// and the caller lets the painter draw.
//
// The glyphs land in the image the raster engine paints: the painted image
// itself, a pixmap's image, or, for a widget, the window's backing store,
// kept to the region the engine keeps to (the part of the widget being
// painted) and the painter's clip.
#pragma once

#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRgb>
#include <optional>
#include <vector>

#include "widgets/raster_pixels.h"

class QPainter;

class GlyphMasks {
 public:
  // Masks kept at most; all are forgotten past it.
  static constexpr int kMaxMasks = 4096;

  // Whether the engine blends a line of the application's figures as the
  // masks do: the run's gate asks it once.
  static bool engineBlendsAppFiguresAsMasks();

  // Takes the font, and reads the engine's blend from `glyphs` (drawn at
  // `positions` from the origin) as it draws them; with the run's gate
  // closed, the masks decline every draw.
  void setFont(const QRawFont& raw, const quint32* glyphs, const QPointF* positions, int count);

  // Draws `count` glyphs at `origin` + `positions` in the painter's pen, as
  // QPainter::drawGlyphRun() draws them, within `clip` (in the painter's
  // coordinates) when given. False, with nothing drawn, where it cannot
  // stand for the painter.
  bool draw(QPainter& painter, const QPointF& origin, const quint32* glyphs, const QPointF* positions, int count,
            const std::optional<QRect>& clip = std::nullopt);

 private:
  enum class Blend { Unknown, Gamma, Plain, Painter };
  // A glyph's coverage at one fraction of a pixel, placed from the whole
  // pixel of its position.
  struct Mask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool usable = true;
    std::vector<quint8> coverage;
  };
  const Mask& mask(quint32 glyph, int fractionX, int fractionY);

  // setFont() whatever the run's gate says.
  void learnBlend(const QRawFont& raw, const quint32* glyphs, const QPointF* positions, int count);
  // draw() into `pixels`, the painter's.
  bool drawOn(const std::optional<RasterPixels>& pixels, QPainter& painter, const QPointF& origin,
              const quint32* glyphs, const QPointF* positions, int count, const std::optional<QRect>& clip);

  // Blends `m`, placed at `place`, within `bounds`, into the pixels at `bits`.
  void blendInto(uchar* bits, qsizetype stride, const Mask& m, const QRect& place, const QRect& bounds, QRgb pen);

  QRawFont raw_;
  Blend blend_ = Blend::Unknown;
  // Whether the engine blends into an opaque image as into a premultiplied one.
  bool opaqueImages_ = false;
  // The render hints of the painters whose drawing the masks match: a
  // plain one's, and the same with antialiasing on (-1 if that differs).
  int renderHints_ = -1;
  int antialiasedHints_ = -1;
  QHash<quint64, Mask> masks_;
};
