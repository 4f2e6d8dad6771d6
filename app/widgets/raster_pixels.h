// The pixels a painter paints, for copying into them straight where a
// painter would only copy: the image its raster engine paints into (for a
// widget, the window's backing store), kept to what the engine keeps to.
// While a widget paints a region of many rectangles (a list's changed
// cells), the engine copies an image into it span by span unless the
// painter is first clipped to one rectangle of it, and setting that clip
// costs about half as much again as the copy.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <algorithm>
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
  // None where the painter does more than place pixels: a transform other
  // than a move by whole pixels, a clip of its own, opacity, a composition
  // other than over or source, or an image not in a 32-bit opaque or
  // premultiplied format. What is written is opaque, so it is the same bits
  // in either format, and the same over as in place.
  static std::optional<RasterPixels> of(QPainter& painter);

  // Copies the opaque pixels of `source` from `from` into `to` (in the
  // painter's coordinates).
  void copy(const QImage& source, const QPoint& from, const QRect& to) const;

 private:
  RasterPixels(QImage& image, const QPoint& offset, const QRegion& allowed)
      : image_(&image), offset_(offset), allowed_(allowed) {}
  QImage* image_;
  QPoint offset_;
  // The engine's system clip, in the image's coordinates; empty for all.
  QRegion allowed_;
};
