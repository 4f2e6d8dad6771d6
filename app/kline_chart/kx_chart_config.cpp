#include "kline_chart/kx_chart_config.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "common/color/td_color_config.h"
#include "common/tool/decimal_format.h"
#include "utils/common/local_clock.h"
#include "widgets/td_fonts.h"

KxPaneColors KxPaneColors::fromPalette() {
  const TdColorConfig palette;
  return {palette.COLOR_292D32_EEF1F3, palette.HASH_COLOR_C5CDD8_555555, palette.COLOR_FFFFFF_67737D,
          palette.COLOR_2A2E34_F7F9FB, palette.COLOR_D4E8FF_212326,      palette.COLOR_FFB535_F4B019};
}

KxFont::KxFont(int pixelSize) : KxFont(TdFonts::font(pixelSize)) {}

KxFont::KxFont(const QFont& font) : font(font), metrics(font), height_(metrics.height()) {}

int KxFont::faceOf(const QRawFont& face) const {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i] == face) return int(i);
  faces_.push_back(face);
  return int(faces_.size()) - 1;
}

KxFont::Piece KxFont::laidOut(const QString& piece, bool afterLatin) const {
  // Laid out as a text of its own, so that characters this font lacks come
  // from the font that stands in for it, as in a whole text; after a Latin
  // letter, whose glyph is then left out, and the piece measured from its
  // own first glyph, past any kerning with the letter.
  QTextLayout layout(afterLatin ? QStringLiteral("x") + piece : piece, font);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const qsizetype skipped = afterLatin ? 1 : 0;
  std::optional<double> start;
  Piece laid;
  laid.ascent = line.ascent();
  qsizetype seen = 0;
  for (const QGlyphRun& run : line.glyphRuns()) {
    const int face = faceOf(run.rawFont());
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i, ++seen) {
      if (seen < skipped) continue;
      if (!start) start = positions[i].x();
      const QPointF offset = positions[i] - QPointF(*start, line.ascent());
      laid.glyphs.append({face, indexes[i], offset});
      laid.ink |= run.rawFont().boundingRect(indexes[i]).translated(offset);
    }
  }
  laid.advance = line.horizontalAdvance() - start.value_or(0);
  return laid;
}

namespace {

// The characters of figures, laid out one by one.
bool isFigure(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'+' || u == u'-' || u == u'%' || u == u'/' ||
         u == u':' || u == u' ';
}

bool isStrong(QChar c) {
  const QChar::Script script = c.script();
  return script != QChar::Script_Common && script != QChar::Script_Inherited;
}

}  // namespace

template <class Visit>
void KxFont::forEachPiece(const QString& text, Visit&& visit) const {
  // Kept whole while a text is drawn, so the pieces it has visited stay
  // where they are.
  if (runs_.size() >= kMaxRuns) runs_.clear();
  // Shaping takes a character of no script of its own (a figure, a sign,
  // the full-width colon) with the script before it, or at the start with
  // the first one after it.
  const qsizetype size = text.size();
  bool latin = false;
  for (qsizetype i = 0; i < size; ++i)
    if (isStrong(text[i])) {
      latin = text[i].script() == QChar::Script_Latin;
      break;
    }
  for (qsizetype i = 0; i < size;) {
    if (isFigure(text[i])) {
      std::optional<Piece>& figure = figures_[latin][text[i].unicode()];
      if (!figure) figure = laidOut(QString(text[i]), latin);
      visit(*figure);
      ++i;
      continue;
    }
    qsizetype end = i + 1;
    while (end < size && !isFigure(text[end])) ++end;
    RunKey key{latin, text.sliced(i, end - i)};
    auto found = runs_.find(key);
    if (found == runs_.end()) {
      Piece laid = laidOut(key.text, latin);
      found = runs_.emplace(std::move(key), std::move(laid)).first;
    }
    visit(found->second);
    for (qsizetype j = end; j-- > i;)
      if (isStrong(text[j])) {
        latin = text[j].script() == QChar::Script_Latin;
        break;
      }
    i = end;
  }
}

KxFont::Line KxFont::line(const QString& text) const {
  Line line;
  line.text_ = text;
  forEachPiece(text, [&](const Piece& piece) {
    line.pieces_.append(&piece);
    if (!piece.ink.isEmpty()) line.ink_ |= piece.ink.translated(line.width_, 0);
    line.width_ += piece.advance;
    line.ascent_ = std::max(line.ascent_, piece.ascent);
  });
  return line;
}

void KxFont::draw(QPainter& painter, QPointF topLeft, const Line& line) const {
  // The line's baseline lies below its top by the tallest ascent of the
  // fonts its pieces take, as in a whole text.
  const QPointF baseline = topLeft + QPointF(0, line.ascent_);
  // A paint device other than a picture (a test's recorder, a printer)
  // takes the text itself.
  if (painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster) {
    painter.drawText(baseline, line.text_);
    return;
  }
  // One run of glyphs per font, in order: blended from the glyphs' masks
  // where they can stand for the painter, else drawn by it.
  QVarLengthArray<quint32, 64> indexes;
  QVarLengthArray<QPointF, 64> positions;
  int face = -1;
  const auto flush = [&] {
    if (indexes.isEmpty()) return;
    const int count = int(indexes.size());
    if (!masksOf(face, indexes.constData(), positions.constData(), count)
             .draw(painter, QPointF(0, 0), indexes.constData(), positions.constData(), count)) {
      QGlyphRun run;
      run.setRawFont(faces_[std::size_t(face)]);
      run.setRawData(indexes.constData(), positions.constData(), count);
      painter.drawGlyphRun(QPointF(0, 0), run);
    }
    indexes.clear();
    positions.clear();
  };
  double pen = baseline.x();
  for (const Piece* piece : line.pieces_) {
    for (const Glyph& glyph : piece->glyphs) {
      if (glyph.face != face) {
        flush();
        face = glyph.face;
      }
      indexes.append(glyph.index);
      positions.append(QPointF(pen, baseline.y()) + glyph.offset);
    }
    pen += piece->advance;
  }
  flush();
}

GlyphMasks& KxFont::masksOf(int face, const quint32* glyphs, const QPointF* positions, int count) const {
  if (masks_.size() < faces_.size()) masks_.resize(faces_.size());
  std::unique_ptr<GlyphMasks>& masks = masks_[std::size_t(face)];
  if (masks) return *masks;
  masks = std::make_unique<GlyphMasks>();
  // The engine's blend is read from a line of the figures, which every
  // chart text has, or from the first line of a face that has none.
  const QRawFont& raw = faces_[std::size_t(face)];
  const QList<quint32> figures = raw.glyphIndexesForString(QStringLiteral("0123456789.%+-"));
  if (!figures.contains(0)) {
    QList<QPointF> laid;
    qreal x = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(figures)) {
      laid.append(QPointF(x, 0));
      x += advance.x();
    }
    masks->setFont(raw, figures.constData(), laid.constData(), int(figures.size()));
  } else {
    QVarLengthArray<QPointF, 64> laid;
    for (int i = 0; i < count; ++i) laid.append(positions[i] - positions[0]);
    masks->setFont(raw, glyphs, laid.constData(), count);
  }
  return *masks;
}

namespace KxFonts {

const KxFont& axis() {
  static const KxFont font(14);
  return font;
}

const KxFont& legend() {
  static const KxFont font(12);
  return font;
}

const KxFont& tag() {
  static const KxFont font(10);
  return font;
}

}  // namespace KxFonts

namespace KxDraw {

namespace {

// The bounds that a painting clipped like `painter` can reach, a pixel
// wider each way; none without a clip.
std::optional<QRectF> reach(const QPainter& painter) {
  if (!painter.hasClipping()) return std::nullopt;
  return painter.clipBoundingRect().adjusted(-1, -1, 1, 1);
}

QPen hairline(const QColor& color, double width) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::SquareCap);
  return pen;
}

}  // namespace

void frame(QPainter& painter, const QColor& color, double left, double width, double height) {
  painter.setPen(hairline(color, 1));
  const QLineF lines[] = {{left, 0, left + width, 0},
                          {left, 0, left, height},
                          {left, height, left + width, height},
                          {left + width, 0, left + width, height}};
  painter.drawLines(lines, 4);
}

void verticalDashes(QPainter& painter, const QColor& color, std::initializer_list<double> xs, double height) {
  painter.setPen(hairline(color, 1));
  // Within a clip (a base painted again in part), the dashes outside it
  // are not drawn at all.
  const std::optional<QRectF> clip = reach(painter);
  for (double x : xs) {
    if (clip && (x < clip->left() || x > clip->right())) continue;
    for (double b = 0; b < height - 10; b += 10) painter.drawLine(QLineF(x, b + 5, x, b + 10));
  }
}

void horizontalDashes(QPainter& painter, const QColor& color, std::initializer_list<double> ys, double from,
                      double span) {
  painter.setPen(hairline(color, 1));
  const std::optional<QRectF> clip = reach(painter);
  for (double y : ys) {
    if (clip && (y < clip->top() || y > clip->bottom())) continue;
    for (double b = 0; b < span; b += 10) {
      if (clip && (from + b + 5 < clip->left() || from + b > clip->right())) continue;
      painter.drawLine(QLineF(from + b, y, from + b + 5, y));
    }
  }
}

void polyline(QPainter& painter, const QColor& color, const QPolygonF& points) {
  if (points.size() < 2) return;
  painter.setPen(hairline(color, 1));
  painter.drawPolyline(points);
}

void crossLine(QPainter& painter, const QColor& color, QPointF from, QPointF to) {
  painter.setPen(hairline(color, 0.5));
  painter.drawLine(from, to);
}

namespace {

QRectF lineAt(QPainter& painter, const KxFont& font, const QColor& color, QPointF topLeft, const KxFont::Line& line) {
  const QRectF box(topLeft, QSizeF(line.width(), font.height()));
  // Within a clip (a base painted again in part), a text whose ink is clear
  // of it is not drawn; the margin holds a pixel that a glyph's smoothing or
  // its place within a pixel may add.
  if (const std::optional<QRectF> clip = reach(painter);
      clip && !clip->intersects(line.ink().translated(topLeft).adjusted(-1, -1, 1, 1)))
    return box;
  painter.setFont(font.font);
  painter.setPen(color);
  font.draw(painter, topLeft, line);
  return box;
}

}  // namespace

QRectF textAt(QPainter& painter, const KxFont& font, const QColor& color, QPointF topLeft, const QString& text) {
  return lineAt(painter, font, color, topLeft, font.line(text));
}

QRectF textRightAt(QPainter& painter, const KxFont& font, const QColor& color, QPointF topRight, const QString& text) {
  const KxFont::Line line = font.line(text);
  return lineAt(painter, font, color, QPointF(topRight.x() - line.width(), topRight.y()), line);
}

QRectF textAtWithin(QPainter& painter, const KxFont& font, const QColor& color, QPointF topLeft, const QString& text,
                    double right) {
  const KxFont::Line line = font.line(text);
  return lineAt(painter, font, color, QPointF(std::min(topLeft.x(), right - line.width()), topLeft.y()), line);
}

QRectF textAbove(QPainter& painter, const KxFont& font, const QColor& color, QPointF bottomLeft, const QString& text) {
  return textAt(painter, font, color, QPointF(bottomLeft.x(), bottomLeft.y() - font.height()), text);
}

namespace {

// A tag's box around `centre` for a text `textWidth` wide.
QRectF tagBox(QPointF centre, double textWidth) {
  const double width = textWidth + 10;
  return {centre.x() - width / 2, centre.y() - 8, width, 16};
}

}  // namespace

QRectF tagRect(QPointF centre, const QString& text) { return tagBox(centre, KxFonts::tag().width(text)); }

QRectF tag(QPainter& painter, QPointF centre, const QString& text) {
  const KxFont& font = KxFonts::tag();
  const KxFont::Line line = font.line(text);
  const QRectF box = tagBox(centre, line.width());
  painter.setPen(Qt::NoPen);
  painter.setBrush(KxChartConfig::of(KxChartConfig::timePriceMarkColor));
  painter.drawRoundedRect(box, 8, 8);
  painter.setBrush(Qt::NoBrush);
  lineAt(painter, font, KxChartConfig::of(KxChartConfig::timePriceTextColor),
         QPointF(box.left() + 5, centre.y() - font.height() / 2), line);
  return box;
}

void copy(QPainter& painter, const QPixmap& picture, const QRegion& region) {
  constexpr int kRows = 48;
  for (const QRect& rect : region)
    for (int top = rect.top(); top <= rect.bottom(); top += kRows) {
      const QRectF strip(rect.left(), top, rect.width(), std::min(kRows, rect.bottom() - top + 1));
      const qreal ratio = picture.devicePixelRatio();  // the source is in the picture's own pixels
      painter.drawPixmap(strip, picture, QRectF(strip.topLeft() * ratio, strip.size() * ratio));
    }
}

void legendMark(QPainter& painter, QRgb color, QPointF topLeft) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(KxChartConfig::of(color));
  painter.drawRoundedRect(QRectF(topLeft, QSizeF(12, 12)), 2, 2);
  painter.setBrush(Qt::NoBrush);
}

}  // namespace KxDraw

namespace KxText {

QString fixed(double value, int decimals) { return decimal::fixedText(value, decimals); }

QString dateTime(qint64 time, bool dateOnly) {
  // Written by hand from the local fields: the index pane writes the dates
  // of its first and last bar whenever its base is painted, a pushed quote
  // included, and QDateTime asks the C library's zone for each. The last
  // few texts are kept by their fields, so a change of zone still shows.
  const LocalClock::Fields f = LocalClock::fieldsOf(time);
  const std::array<int, 6> key{f.year, f.month, f.day, dateOnly ? 0 : f.hour, dateOnly ? 0 : f.minute, dateOnly};
  struct Written {
    std::array<int, 6> key;
    QString text;
  };
  static std::array<std::optional<Written>, 4> written;
  static std::size_t next = 0;
  for (const std::optional<Written>& w : written)
    if (w && w->key == key) return w->text;
  char text[24];
  const int length = dateOnly ? std::snprintf(text, sizeof text, "%04d/%02d/%02d", f.year, f.month, f.day)
                              : std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", f.year, f.month,
                                              f.day, f.hour, f.minute);
  written[next] = Written{key, QString::fromLatin1(text, length)};
  const QString& result = written[next]->text;
  next = (next + 1) % written.size();
  return result;
}

}  // namespace KxText

KxRange KxRange::widened(double min, double max) {
  if (min != max) return {min, max};
  const double margin = min == 0 ? 1 : std::abs(min) * 0.01;
  return {min - margin, max + margin};
}
