#include "kline_chart/kx_chart_config.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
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

KxFont::KxFont(int pixelSize) : font(TdFonts::font(pixelSize)), metrics(font) {}

const QStaticText& KxFont::shaped(const QString& text) const {
  constexpr qsizetype kLimit = 4096;
  static QHash<std::pair<int, QString>, QStaticText> texts;
  const std::pair<int, QString> key{font.pixelSize(), text};
  auto it = texts.constFind(key);
  if (it == texts.constEnd()) {
    if (texts.size() >= kLimit) texts.clear();
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), font);
    it = texts.insert(key, laidOut);
  }
  return *it;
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

QRectF textAt(QPainter& painter, const KxFont& font, const QColor& color, QPointF topLeft, const QString& text) {
  const QStaticText& shaped = font.shaped(text);
  const QRectF box(topLeft, QSizeF(shaped.size().width(), font.height()));
  // Within a clip (a base painted again in part), a text clear of it is not
  // drawn; the margin holds what glyphs may reach past their box.
  if (const std::optional<QRectF> clip = reach(painter); clip && !clip->intersects(box.adjusted(-3, -3, 3, 3)))
    return box;
  painter.setFont(font.font);
  painter.setPen(color);
  painter.drawStaticText(topLeft, shaped);
  return box;
}

QRectF textRightAt(QPainter& painter, const KxFont& font, const QColor& color, QPointF topRight, const QString& text) {
  return textAt(painter, font, color, QPointF(topRight.x() - font.width(text), topRight.y()), text);
}

QRectF textAbove(QPainter& painter, const KxFont& font, const QColor& color, QPointF bottomLeft, const QString& text) {
  return textAt(painter, font, color, QPointF(bottomLeft.x(), bottomLeft.y() - font.height()), text);
}

QRectF tagRect(QPointF centre, const QString& text) {
  const double width = KxFonts::tag().width(text) + 10;
  return {centre.x() - width / 2, centre.y() - 8, width, 16};
}

QRectF tag(QPainter& painter, QPointF centre, const QString& text) {
  const QRectF box = tagRect(centre, text);
  painter.setPen(Qt::NoPen);
  painter.setBrush(KxChartConfig::of(KxChartConfig::timePriceMarkColor));
  painter.drawRoundedRect(box, 8, 8);
  painter.setBrush(Qt::NoBrush);
  const KxFont& font = KxFonts::tag();
  textAt(painter, font, KxChartConfig::of(KxChartConfig::timePriceTextColor),
         QPointF(box.left() + 5, centre.y() - font.height() / 2), text);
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
  // included, and QDateTime asks the C library's zone for each.
  const LocalClock::Fields f = LocalClock::fieldsOf(time);
  char text[24];
  const int length = dateOnly ? std::snprintf(text, sizeof text, "%04d/%02d/%02d", f.year, f.month, f.day)
                              : std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", f.year, f.month,
                                              f.day, f.hour, f.minute);
  return QString::fromLatin1(text, length);
}

}  // namespace KxText

KxRange KxRange::widened(double min, double max) {
  if (min != max) return {min, max};
  const double margin = min == 0 ? 1 : std::abs(min) * 0.01;
  return {min - margin, max + margin};
}
