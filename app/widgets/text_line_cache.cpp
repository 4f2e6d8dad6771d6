#include "widgets/text_line_cache.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/house_text.h"
#include "widgets/raster_pixels.h"

namespace {

// Room beside the text's advance for ink that reaches past it.
constexpr int kInkMargin = 2;

// The part of the top left `size` of a picture drawn on `ground` (with a
// line of `line` along row `lineRow`, unless that is -1) whose pixels
// differ from that ground.
QRect inkOf(const QImage& image, QSize size, QRgb ground, QRgb line, int lineRow) {
  const int width = size.width(), height = size.height();
  int left = width, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const QRgb plain = y == lineRow ? line : ground;
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int first = 0;
    while (first < width && pixels[first] == plain) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (pixels[last] == plain) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

TextLineCache::TextLineCache(const QFont& font) : font_(font), metrics_(font), figures_(font) {}

const QStaticText& TextLineCache::layout(const QString& whole, int width) {
  // A cell's text is often the house's (a name, a remark): it is measured,
  // shaped and kept only as far as a line can show it.
  const QString text = platform::HouseText::line(whole);
  const Key key{text, width};
  if (const auto found = entries_.constFind(key); found != entries_.constEnd()) return *found;
  if (entries_.size() >= kMaxEntries) entries_.clear();
  const auto laidOut = [this](const QString& shown) {
    QStaticText laid(shown);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font_);
    return laid;
  };
  // Most texts fit, which their laid-out width shows without measuring them
  // again: it is never below their advance but for trailing spaces, which
  // it leaves out.
  QStaticText laid = laidOut(text);
  const bool fits = laid.size().width() <= width && !(text.size() > 0 && text.back().isSpace());
  if (!fits && metrics_.horizontalAdvance(text) > width)
    laid = laidOut(metrics_.elidedText(text, Qt::ElideRight, width));
  return *entries_.insert(key, laid);
}

QPointF TextLineCache::origin(const QRect& box, const QSizeF& size, Qt::Alignment alignment) {
  qreal x = box.left();
  if (alignment & Qt::AlignRight) x = box.left() + box.width() - size.width();
  else if (alignment & Qt::AlignHCenter) x = box.left() + (box.width() - size.width()) / 2;
  return {x, box.top() + (box.height() - size.height()) / 2};
}

std::optional<QSizeF> TextLineCache::figureLine(const QString& text, int width) {
  // A text of figures is short; a longer one is shaped (and cut) instead.
  if (text.size() > platform::HouseText::kLineChars) return std::nullopt;
  // Cut by its advance, as a shaped text is.
  const std::optional<qreal> advance = figures_.advance(text);
  if (!advance || *advance > width) return std::nullopt;
  return QSizeF(figures_.width(text, *advance), figures_.height());
}

QSizeF TextLineCache::lineSize(const QString& text, int width) {
  if (const std::optional<QSizeF> figures = figureLine(text, width)) return *figures;
  return layout(text, width).size();
}

bool TextLineCache::laysOutFromGlyphs(const QString& text, int width) {
  return width > 0 && figureLine(text, width).has_value();
}

void TextLineCache::draw(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment) {
  if (text.isEmpty() || box.width() <= 0) return;
  if (const std::optional<QSizeF> figures = figureLine(text, box.width())) {
    figures_.draw(painter, origin(box, *figures, alignment), text);
    return;
  }
  const QStaticText& laid = layout(text, box.width());
  painter.drawStaticText(origin(box, laid.size(), alignment), laid);
}

std::optional<QRect> TextLineCache::runOf(const QRect& box, const QString& text, Qt::Alignment alignment) {
  if (text.isEmpty() || box.width() <= 0) return std::nullopt;
  const QSizeF size = lineSize(text, box.width());
  const QPointF at = origin(box, size, alignment);
  const int left = int(std::floor(at.x())) - kInkMargin;
  const int right = int(std::ceil(at.x() + size.width())) + kInkMargin;  // exclusive
  return QRect(left, box.top(), right - left, box.height());
}

std::optional<QRect> TextLineCache::groundRect(const QRect& box, const QString& text, Qt::Alignment alignment,
                                               const QRect& area) {
  const std::optional<QRect> run = runOf(box, text, alignment);
  if (!run || !area.contains(*run)) return std::nullopt;
  return run;
}

const TextLineCache::Picture* TextLineCache::keptPicture(const ImageKey& key) {
  if (const auto found = images_.constFind(key); found != images_.constEnd()) return &*found;
  const auto older = olderImages_.constFind(key);
  if (older == olderImages_.constEnd()) return nullptr;
  // Copied out first: keeping it may forget the older generation.
  const Picture picture = *older;
  return &keep(key, picture);
}

const TextLineCache::Picture& TextLineCache::keep(const ImageKey& key, const Picture& picture) {
  if (images_.size() >= kMaxImages / 2) {
    olderImages_ = std::move(images_);
    images_ = {};
  }
  return *images_.insert(key, picture);
}

void TextLineCache::drawOnGround(QPainter& painter, const QRect& box, const QString& whole, Qt::Alignment alignment,
                                 QRgb pen, const Ground& ground) {
  // Kept under no more of the text than a line shows, as layout() keeps it.
  const QString text = platform::HouseText::line(whole);
  // The copy stands for the blend only where the painter draws plainly,
  // whole pixels to whole pixels.
  const bool plain = RasterPixels::isPlain(painter);
  const auto drawn = [&] {
    painter.setPen(QColor::fromRgba(pen));
    draw(painter, box, text, alignment);
  };
  if (!plain || qAlpha(ground.color) != 255) return drawn();
  const QRect& area = ground.area;
  // The run spans the box's height, so the top line's row within it is the
  // area's top less the box's. The run's place in the box follows from the
  // box's width and the alignment: the same text in a box of the same size
  // lands alike, and a kept picture knows it without laying the text out.
  const int lineRow = ground.topLine ? area.top() - box.top() : -1;
  const ImageKey key{text, box.width(), box.height(), int(alignment), lineRow, pen, ground.color, ground.topLine};
  const Picture* kept = keptPicture(key);
  const std::optional<QRect> laid = kept ? kept->run.translated(box.topLeft()) : runOf(box, text, alignment);
  if (!laid) return drawn();  // no text, or no room for it
  const QRect run = *laid;
  // The ground's area may start within the run (a sweep's front has reached
  // the text): the text is drawn left of its start and copied right of it.
  const bool within = area.contains(run);
  const bool split = !within && run.top() >= area.top() && run.bottom() <= area.bottom() && area.left() > run.left() &&
                     area.left() <= run.right() && area.right() >= run.right();
  if (!within && !split) return drawn();
  if (!kept) {
    // A text is kept as a picture from its second drawing on: a figure
    // that changes on every quote is never drawn twice and costs none.
    if (!seen_.contains(key)) {
      if (seen_.size() >= kMaxSeen) seen_.clear();
      seen_.insert(key);
      return drawn();
    }
    seen_.remove(key);
    // Drawn at the top left of one scratch image, kept for every picture:
    // its painter is made once, and what the text draws past the run is
    // left out.
    if (scratch_.width() < run.width() || scratch_.height() < run.height())
      scratch_ = QImage(std::max(scratch_.width(), run.width()), std::max(scratch_.height(), run.height()),
                        QImage::Format_ARGB32_Premultiplied);
    QPainter inner(&scratch_);
    inner.setCompositionMode(QPainter::CompositionMode_Source);
    inner.fillRect(QRect(QPoint(0, 0), run.size()), QColor::fromRgba(ground.color));
    inner.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (lineRow >= 0 && lineRow < run.height())
      inner.fillRect(QRect(0, lineRow, run.width(), 1), QColor::fromRgba(ground.topLine));
    inner.setFont(font_);
    inner.setPen(QColor::fromRgba(pen));
    // The box moved so that the run starts at 0: the text keeps its
    // fraction of a pixel, so its glyphs are rasterised as on screen.
    draw(inner, box.translated(-run.topLeft()), text, alignment);
    inner.end();
    // Only the ink is kept: the rest of the run is the ground, which lies
    // there already. A figure's ink is a third of the cell's height, and
    // copies and keeps that much.
    const QRect ink = inkOf(scratch_, run.size(), QColor::fromRgba(ground.color).rgba(),
                            lineRow >= 0 ? QColor::fromRgba(ground.topLine).rgba() : 0, lineRow);
    // On its opaque ground the picture is opaque: read as opaque RGB it is
    // the same colours, and the painter copies it as it is rather than
    // blending it pixel by pixel.
    QImage inked = ink.isEmpty() ? QImage() : scratch_.copy(ink);
    inked.reinterpretAsFormat(QImage::Format_RGB32);
    kept = &keep(key, {inked, run.translated(-box.topLeft()), ink});
  }
  const QRect ink = kept->ink.translated(run.topLeft());
  if (!split) {
    if (!ink.isEmpty()) painter.drawImage(ink.topLeft(), kept->image);
    return;
  }
  // Each pixel of a glyph is blended with the ground beneath it alone, so
  // the two parts make up the very pixels of one draw.
  const QRect solid = QRect(QPoint(area.left(), run.top()), run.bottomRight()) & ink;
  if (!solid.isEmpty()) painter.drawImage(solid.topLeft(), kept->image, solid.translated(-ink.topLeft()));
  const QRect left(QPoint(INT_MIN / 2, INT_MIN / 2), QPoint(area.left() - 1, INT_MAX / 2));
  painter.setPen(QColor::fromRgba(pen));
  if (const std::optional<QSizeF> figures = figureLine(text, box.width()))
    if (figures_.drawWithin(painter, origin(box, *figures, alignment), text, left)) return;
  painter.save();
  painter.setClipRect(left, Qt::IntersectClip);
  drawn();
  painter.restore();
}
