// The pixels a painter paints, for writing into them straight where the
// raster engine would only copy or blend: the image its engine paints into
// (for a widget, the window's backing store), kept to what the engine keeps
// to. Two writers use them: the market list copies its cells' strip in
// (copy()), and GlyphMasks blends a line of figures in.
//
// This is the one gate of that fast path. What is written must be the very
// pixels Qt would leave, so it follows the raster engine of Qt 6.4 (6.4.2,
// as Debian 12 ships it; checked against no other version):
// QRasterPaintEngine::drawImage() (qpaintengine_raster.cpp), which copies an
// opaque 32-bit image over a plain painter a line at a time
// (qt_blend_rgb32_on_rgb32() in qblendfunctions.cpp); and for the glyphs see
// glyph_masks.h. Where the engine would do otherwise, of() answers none and
// the caller lets the painter draw:
// - for the run (decided once, see decision()): the switch HCWT_FAST_PAINT=0,
//   a scaled screen, or a platform whose engine blends text otherwise (its
//   gamma is not 1.7: Windows and macOS take theirs from the system);
// - for a painter (isPlain()): one that does more than place pixels.
//
// While a widget paints a region of many rectangles (a list's changed
// cells), the engine copies an image into it span by span unless the
// painter is first clipped to one rectangle of it, and setting that clip
// costs about half as much again as the copy.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

class QPainter;

// Runs `write` on each non-empty part of `target` that lies in one
// rectangle of `allowed` (all of `target` when `allowed` is empty, as an
// engine's system clip is when it keeps to nothing), from top to bottom.
// The region's rectangles lie in bands from top to bottom: those above the
// target are passed over at once.
template <typename Write>
void forEachPartWithin(const QRegion& allowed, const QRect& target, Write write) {
  if (target.isEmpty()) return;
  if (allowed.isEmpty()) return write(target);
  const QRect* first = std::partition_point(allowed.begin(), allowed.end(),
                                            [&](const QRect& r) { return r.bottom() < target.top(); });
  for (const QRect* r = first; r != allowed.end() && r->top() <= target.bottom(); ++r)
    if (const QRect part = *r & target; !part.isEmpty()) write(part);
}

class RasterPixels {
 public:
  // The environment variable that turns the fast path off for the run: "0".
  static constexpr const char* kSwitch = "HCWT_FAST_PAINT";

  // Whether this run writes behind painters at all, and why.
  struct Decision {
    bool on = false;
    QString reason;
    // The line the start-up writes to the console.
    QString line() const;
  };
  // The run's decision, made the first time it is asked (the start-up asks
  // first, and writes its line) from the switch, the primary screen's pixel
  // ratio, and a line of figures drawn both ways.
  static const Decision& decision();
  // The decision for the switch's value, a screen's pixel ratio and whether
  // the engine blends a line of figures as the masks do (asked only when
  // the rest leaves it on).
  static Decision decide(const QByteArray& switchValue, qreal screenRatio,
                         const std::function<bool()>& enginesBlendIsKnown);
  // Decides again, from the environment as it now stands.
  static void decideAgainForTests();

  // Whether `painter` only places pixels: moved by whole pixels at most,
  // fully opaque, drawing over what is there. Any drawing that stands for
  // the painter's own asks this.
  static bool isPlain(const QPainter& painter);

  // The pixels behind `painter`: none where the run's decision is off, the
  // painter is not plain or clips to more than one rectangle, or its
  // engine is not the raster engine painting a 32-bit opaque or
  // premultiplied image of its own. What is written is opaque, so it is
  // the same bits in either format.
  static std::optional<RasterPixels> of(QPainter& painter);
  // As of(), whatever the run's decision: for drawing that finds out how
  // the engine draws.
  static std::optional<RasterPixels> ofAnyRun(QPainter& painter);

  QImage& image() const { return *image_; }
  // The painter's coordinates plus offset() are the image's.
  const QPoint& offset() const { return offset_; }
  // Runs `write` on each part of `target` (in the image's coordinates)
  // that the painter may change, from top to bottom.
  template <typename Write>
  void forEachPart(const QRect& target, Write write) const {
    forEachPartWithin(allowed_, target & bounds_, write);
  }

  // Copies the opaque pixels of `source` from `from` into `to` (in the
  // painter's coordinates).
  void copy(const QImage& source, const QPoint& from, const QRect& to) const;

 private:
  RasterPixels(QImage& image, const QPoint& offset, const QRect& bounds, const QRegion& allowed)
      : image_(&image), offset_(offset), bounds_(bounds), allowed_(allowed) {}
  QImage* image_;
  QPoint offset_;
  // The image's rectangle within the painter's clip, if it has one.
  QRect bounds_;
  // The engine's system clip, in the image's coordinates; empty for all.
  QRegion allowed_;
};
