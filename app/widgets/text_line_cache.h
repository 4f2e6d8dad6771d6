// One-line cell texts cut to their width and laid out once: a cell drawn
// again with the same text (every frame of a flash, every repaint of a row)
// is not measured and shaped again. A list keeps one cache per font; it
// forgets everything once it holds kMaxEntries texts.
//
// Over a cell of one solid colour a text drawn a second time is kept as its
// drawing onto that colour and copied from then on (drawOnGround). The
// pixels are the same as drawing it there; the copy saves blending the
// glyphs again, which for outline fonts that Qt blends gamma-corrected is
// done pixel by pixel and costs several times the copy. The pictures are
// kept in two generations of kMaxImages / 2: a full one becomes the older
// and the older is forgotten, and a picture found in the older is taken
// into the newer. So the texts still on screen keep theirs when the cache
// fills, where forgetting all at once would blend each of them twice again.
//
// A text of figures that fits its box is laid out from FigureGlyphs rather
// than shaped: the quotes bring new figures all the time.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStaticText>
#include <QString>
#include <optional>

#include "widgets/figure_glyphs.h"

class QPainter;
class QRect;

class TextLineCache {
 public:
  static constexpr int kMaxEntries = 8192;
  static constexpr int kMaxImages = 1024;
  static constexpr int kMaxSeen = 4096;

  explicit TextLineCache(const QFont& font);
  const QFont& font() const { return font_; }
  const QFontMetrics& metrics() const { return metrics_; }
  // `text` in one line, cut with an ellipsis at `width`.
  const QStaticText& layout(const QString& text, int width);
  // Draws `text` as layout() gives it in `box`, placed by `alignment`
  // (left, right or centred; always centred vertically), with the painter's
  // pen. The painter's font must be font().
  void draw(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment);
  // Whether draw() lays `text` out from its figures' glyphs in a box
  // `width` wide, rather than shaping it.
  bool laysOutFromGlyphs(const QString& text, int width);
  // The size of `text` in a line as draw() puts it in a box `width` wide.
  QSizeF lineSize(const QString& text, int width);

  // The ground under a text: `area` is of one colour, with a line of
  // `topLine` along its top row unless that is 0.
  struct Ground {
    QRect area;
    QRgb color;
    QRgb topLine;
  };
  // The part of `box` whose pixels drawOnGround() writes: the text's run,
  // `box` high, with a margin for the ink beyond its advance. None when
  // that would not lie within `area`.
  std::optional<QRect> groundRect(const QRect& box, const QString& text, Qt::Alignment alignment, const QRect& area);
  // Draws as draw() does with a pen of `pen`, over `box`: copied when the
  // text's run lies within the ground's area; when the area starts within
  // the run (and reaches past it), drawn left of that start and copied
  // right of it; drawn otherwise.
  void drawOnGround(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment, QRgb pen,
                    const Ground& ground);

 private:
  // Each key keeps its own hash, worked out once where it is made: a
  // lookup in a table of thousands compares the keys it passes on its way,
  // and most of those share the cell's size and colours with the one looked
  // for, so comparing their texts would come first without it.
  struct Key {
    QString text;
    int width;
    size_t hash = qHashMulti(0, text, width);
    friend bool operator==(const Key& a, const Key& b) {
      return a.hash == b.hash && a.width == b.width && a.text == b.text;
    }
    friend size_t qHash(const Key& k, size_t seed) { return qHash(k.hash, seed); }
  };
  struct ImageKey {
    QString text;
    int width, height;
    int alignment;
    // The row of the top line within the box (-1 for none).
    int lineRow;
    QRgb pen, ground, lineColor;
    size_t hash = qHashMulti(0, text, width, height, alignment, lineRow, pen, ground, lineColor);
    friend bool operator==(const ImageKey& a, const ImageKey& b) {
      return a.hash == b.hash && a.width == b.width && a.height == b.height && a.alignment == b.alignment &&
             a.lineRow == b.lineRow && a.pen == b.pen && a.ground == b.ground && a.lineColor == b.lineColor &&
             a.text == b.text;
    }
    friend size_t qHash(const ImageKey& k, size_t seed) { return qHash(k.hash, seed); }
  };
  // The text's run in `box` (see groundRect()), wherever it lies.
  std::optional<QRect> runOf(const QRect& box, const QString& text, Qt::Alignment alignment);
  // The line of a text of figures that fits `width`, laid out from glyphs.
  std::optional<QSizeF> figureLine(const QString& text, int width);
  // Where draw() puts the text's top left corner in `box`.
  static QPointF origin(const QRect& box, const QSizeF& size, Qt::Alignment alignment);

  QFont font_;
  QFontMetrics metrics_;
  FigureGlyphs figures_;
  QHash<Key, QStaticText> entries_;
  // A text's picture: `run` is the text's run in the box it was drawn in,
  // `ink` the part of the run whose pixels are not the ground's (the rest is
  // the ground already there), and `image` that part alone; both empty for
  // a text that leaves the ground as it is.
  struct Picture {
    QImage image;
    QRect run;
    QRect ink;
  };
  // The picture of `key`, taken into the newer generation from the older
  // one if found there; null for none.
  const Picture* keptPicture(const ImageKey& key);
  // Keeps `picture` for `key` in the newer generation.
  const Picture& keep(const ImageKey& key, const Picture& picture);
  QHash<ImageKey, Picture> images_;
  QHash<ImageKey, Picture> olderImages_;
  // Texts drawn once on their ground and not yet kept as pictures.
  QSet<ImageKey> seen_;
  // Where a picture is drawn before its ink is kept.
  QImage scratch_;
};
