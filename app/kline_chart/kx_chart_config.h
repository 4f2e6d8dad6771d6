// What every chart pane shares: the chart colours, the palette colours the
// panes paint with, their fonts, and the few drawing pieces that each pane
// repeats (frame, dashed grid, texts placed by a corner, the rounded tags).
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRawFont>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QVarLengthArray>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/color/fixed_colors.h"
#include "widgets/glyph_masks.h"

class QPainter;

// The chart colours.
struct KxChartConfig {
  // Rising and falling candles, bars and values: the quote colours.
  static constexpr QRgb upColor = TdFixedColors::kRise;
  static constexpr QRgb dnColor = TdFixedColors::kFall;
  // Candles that neither rise nor fall against the previous close.
  static constexpr QRgb pColor = TdFixedColors::kChartFlat;
  static constexpr QRgb rsiColor = TdFixedColors::kChartRsi;
  // The three lines of a pane: MA5, MA10, MA30 and the index lines.
  static constexpr QRgb kValue1Color = TdFixedColors::kChartLine1;
  static constexpr QRgb kValue2Color = TdFixedColors::kChartLine2;
  static constexpr QRgb kValue3Color = TdFixedColors::kChartLine3;
  // The cross-hair's dot (the red of the unread mark), and its price or date
  // tag (the tag shares the blue of the second line).
  static constexpr QRgb dotColor = TdFixedColors::kUnreadDot;
  static constexpr QRgb timePriceMarkColor = kValue2Color;
  static constexpr QRgb timePriceTextColor = TdFixedColors::kTextOnDark;

  // The MACD pane's zero line: black at 54 % opacity.
  static constexpr QRgb zeroLineColor = 0x8A000000;
  // The marks before the intraday legends' items.
  static constexpr QRgb priceMarkColor = TdFixedColors::kChartPriceMark;
  static constexpr QRgb averageMarkColor = TdFixedColors::kChartAverageMark;
  static constexpr QRgb changeMarkColor = TdFixedColors::kChartChangeMark;
  static constexpr QRgb changePercentMarkColor = TdFixedColors::kChartChangePercentMark;
  static constexpr QRgb volumeMarkColor = TdFixedColors::kRise;
  // The turnover mark takes the green of a sell.
  static constexpr QRgb turnoverMarkColor = TdFixedColors::kSellSide;

  static QColor of(QRgb argb) { return QColor::fromRgba(argb); }
};

// The palette colours of the panes, resolved once per chart.
struct KxPaneColors {
  QColor grid;           // frames and dashed grids
  QColor axisText;       // axis texts and legends
  QColor cross;          // cross-hair lines
  QColor boxBackground;  // the candle information box
  QColor priceLine;      // the intraday price line
  QColor averageLine;    // the intraday average-price line

  static KxPaneColors fromPalette();
};

// A font of the charts' texts at a pixel size, with its metrics.
//
// The legends and the volume axis change with every quote, and shaping each
// new text afresh costs several times drawing it. A text is drawn instead
// from pieces laid out once and kept, side by side on one baseline: each
// figure character (digits and the signs around them) alone, and each run
// of other characters (a label's letters, Chinese, the full-width colon)
// whole, so a label keeps its kerning. Shaping gives a figure other glyphs
// after Latin letters than elsewhere, so a piece there is laid out after a
// Latin letter. The pixels are those of the whole text shaped at once: the
// charts' fonts do not kern a figure.
class KxFont {
 public:
  // The application's font at `pixelSize`, or `font`.
  explicit KxFont(int pixelSize);
  explicit KxFont(const QFont& font);
  QFont font;
  QFontMetricsF metrics;

  // The runs of other characters kept at most; all are forgotten past it,
  // before the next text.
  static constexpr std::size_t kMaxRuns = 4096;

 private:
  // A piece's glyphs, with where each stands from the pen's place on the
  // baseline where the piece starts.
  struct Glyph {
    int face;  // into faces_: this font or one that stands in for it
    quint32 index;
    QPointF offset;
  };
  struct Piece {
    QVarLengthArray<Glyph, 4> glyphs;
    double advance = 0;
    double ascent = 0;
    QRectF ink;  // the glyphs' bounds, from the same place as their offsets
  };

 public:
  // A text as its pieces, valid until the font lays out another text.
  class Line {
   public:
    double width() const { return width_; }
    // The bounds of the glyphs' ink, from the line's top-left corner.
    QRectF ink() const { return ink_.translated(0, ascent_); }

   private:
    friend class KxFont;
    QString text_;
    QVarLengthArray<const Piece*, 64> pieces_;
    double width_ = 0;
    double ascent_ = 0;  // the tallest of the pieces' fonts
    QRectF ink_;         // from the start of the baseline
  };
  Line line(const QString& text) const;
  // The width `text` takes.
  double width(const QString& text) const { return line(text).width(); }
  double height() const { return height_; }
  // Draws `line` with its top-left corner at `topLeft`, with the painter's
  // pen; the painter's font must be `font`.
  void draw(QPainter& painter, QPointF topLeft, const Line& line) const;

 private:
  // Calls `visit` with each piece of `text`, in order.
  template <class Visit>
  void forEachPiece(const QString& text, Visit&& visit) const;
  // `piece` laid out, after a Latin letter when `afterLatin`.
  Piece laidOut(const QString& piece, bool afterLatin) const;
  int faceOf(const QRawFont& face) const;
  // The masks of face `face`, set up at its first line (`glyphs` at
  // `positions`, for a face that lacks the figures).
  GlyphMasks& masksOf(int face, const quint32* glyphs, const QPointF* positions, int count) const;

  double height_;  // the metrics' height, asked for by every text

  struct RunKey {
    bool afterLatin;
    QString text;
    friend bool operator==(const RunKey&, const RunKey&) = default;
  };
  struct RunHash {
    size_t operator()(const RunKey& key) const { return qHash(key.text, key.afterLatin); }
  };

  mutable std::array<std::array<std::optional<Piece>, 128>, 2> figures_;  // [after Latin][character]
  mutable std::unordered_map<RunKey, Piece, RunHash> runs_;  // nodes: a piece stays put as others are added
  mutable std::vector<QRawFont> faces_;
  mutable std::vector<std::unique_ptr<GlyphMasks>> masks_;  // by face, once drawn
};

// The charts' three text sizes.
namespace KxFonts {
const KxFont& axis();    // 14 px: axis labels and dates
const KxFont& legend();  // 12 px: legends and the candle box
const KxFont& tag();     // 10 px: the cross-hair's tags
}  // namespace KxFonts

// Drawing pieces the panes share; coordinates are the pane's own.
namespace KxDraw {

// How far a glyph's ink may reach past its box.
inline constexpr double kInkReach = 3;

// The four 1 px lines around the rectangle from (left, 0), `width` by `height`.
void frame(QPainter& painter, const QColor& color, double left, double width, double height);
// Vertical dashed lines at each x: 5 px dashes from y = b + 5 to b + 10 for
// b = 0, 10, 20 ... while b < height - 10.
void verticalDashes(QPainter& painter, const QColor& color, std::initializer_list<double> xs, double height);
// Horizontal dashed lines at each y: dashes from x = from + b to from + b + 5
// for b = 0, 10, 20 ... while b < span.
void horizontalDashes(QPainter& painter, const QColor& color, std::initializer_list<double> ys, double from,
                      double span);
// A 1 px line through `points`, square caps; nothing for fewer than two.
void polyline(QPainter& painter, const QColor& color, const QPolygonF& points);
// A vertical cross line, 0.5 px, square caps.
void crossLine(QPainter& painter, const QColor& color, QPointF from, QPointF to);

// A text by its top-left corner; answers the rectangle it takes.
QRectF textAt(QPainter& painter, const KxFont& font, const QColor& color, QPointF topLeft, const QString& text);
// A text whose top-right corner is at `topRight`.
QRectF textRightAt(QPainter& painter, const KxFont& font, const QColor& color, QPointF topRight, const QString& text);
// A text by its top-left corner where it ends before `right`; else moved
// left to end there, so that a long one is not cut at the canvas's edge.
QRectF textAtWithin(QPainter& painter, const KxFont& font, const QColor& color, QPointF topLeft, const QString& text,
                    double right);
// A text whose bottom-left corner is at `bottomLeft`.
QRectF textAbove(QPainter& painter, const KxFont& font, const QColor& color, QPointF bottomLeft, const QString& text);

// The cross-hair's tag: `text` at size 10 in the tag's text colour, centred in
// a filled rounded box (text width + 10 by 16, radius 8) centred at `centre`;
// answers the box.
QRectF tag(QPainter& painter, QPointF centre, const QString& text);
// The rectangle that tag() fills for `text` at `centre`.
QRectF tagRect(QPointF centre, const QString& text);

// Copies the parts `region` of `picture` to the same place. The copy goes in
// strips of a few dozen rows: a taller copy is shared out among worker
// threads, whose hand-over costs more than the few pixels of a cross-hair's
// repaint.
void copy(QPainter& painter, const QPixmap& picture, const QRegion& region);

// A 12 x 12 mark with rounded corners (radius 2) before a legend item.
void legendMark(QPainter& painter, QRgb color, QPointF topLeft);

}  // namespace KxDraw

// Texts of the chart values.
namespace KxText {

// `value` with `decimals` fixed decimals.
QString fixed(double value, int decimals);
// A local time as "yyyy/MM/dd HH:mm", or "yyyy/MM/dd" with `dateOnly`.
QString dateTime(qint64 time, bool dateOnly = false);

}  // namespace KxText

// A value range that always has height: equal ends are widened by 1 % of
// the value each way (by 1 when the value is 0), so mapping a value to y
// never divides by zero.
struct KxRange {
  double min = 0;
  double max = 0;

  static KxRange widened(double min, double max);
  // y of `value` in a pane `height` high, the maximum at the top.
  double y(double value, double height) const { return height * (1 - (value - min) / (max - min)); }
};
