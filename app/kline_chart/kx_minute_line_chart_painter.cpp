/*
 * Maps each point of the day to a trading-minute slot, maps pointer positions back to points, and
 * paints the price pane from both. KxMinuteSlots holds one entry per point, in list order, so the
 * same index serves both lists. A cross is resolved from pointer x to slot, to point, and back to
 * that point's own slot. The overlay's drawing and its repaint region share legendOf and dotY,
 * which keeps the region in step with what is drawn.
 */
#include "kline_chart/kx_minute_line_chart_painter.h"

#include <QDateTime>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/translations.h"

namespace {

// Points without a slot are left out and their neighbours joined directly, so the polygon may be
// shorter than the list.
QPolygonF line(const QList<MinuteInfo>& list, const KxMinuteSlots& minuteSlots, const KxMinuteGeometry& geometry,
               double MinuteInfo::*field, auto y) {
  QPolygonF points;
  points.reserve(list.size());
  for (int i = 0; i < list.size(); ++i)
    if (const std::optional<int> slot = minuteSlots.of(i))
      points.append(QPointF(geometry.centre(*slot), y(list[i].*field)));
  return points;
}

}  // namespace

// The local minute of day of each point. The zone's offset is looked up once
// per quarter of an hour of points rather than for each point: offsets are
// whole quarters of an hour, and so are the instants at which they change.
KxMinuteSlots::KxMinuteSlots(const MinuteChartParamInfo& param) {
  constexpr qint64 kMinute = 60 * 1000;
  constexpr qint64 kQuarter = 15 * kMinute;
  slots_.reserve(param.list.size());
  // No timestamp divided by kQuarter can reach this value, so the first point looks up its offset.
  qint64 quarter = std::numeric_limits<qint64>::min();
  qint64 offset = 0;  // minutes
  for (const MinuteInfo& point : param.list) {
    const qint64 at = point.time;
    // Division truncates towards zero; the correction makes it a floor, so -1 ms falls in quarter
    // -1 rather than 0.
    if (const qint64 q = at / kQuarter - (at % kQuarter < 0 ? 1 : 0); q != quarter) {
      quarter = q;
      offset = QDateTime::fromMSecsSinceEpoch(at).offsetFromUtc() / 60;
    }
    // At an offset of 480 minutes, 5,400,000 ms is minute 90 + 480 = 570, or 09:30.
    const qint64 local = at / kMinute - (at % kMinute < 0 ? 1 : 0) + offset;
    // The second modulo keeps times before the epoch in 0 to 1439: -30 becomes 1410, or 23:30.
    const int minute = int(((local % 1440) + 1440) % 1440);
    const std::optional<int> slot = param.map ? param.map->indexOf(minute) : std::nullopt;
    // A point without a slot still gets an entry, or later indices would no longer match the list.
    slots_.append(slot.value_or(-1));
  }
}

std::optional<int> KxMinuteSlots::of(int point) const {
  if (point < 0 || point >= slots_.size() || slots_[point] < 0) return std::nullopt;
  return slots_[point];
}

// Relies on slots rising along the list, as it stops at the first larger one. With slots 0, 1, -1,
// 4, asking for 3 gives point 1, and asking for 9 gives point 3.
int KxMinuteSlots::pointAt(int slot) const {
  int found = 0;
  for (int i = 0; i < slots_.size(); ++i) {
    // Must come before the comparison: slotUnder can ask for -1, which would match a point without
    // a slot.
    if (slots_[i] < 0) continue;
    if (slots_[i] == slot) return i;
    if (slots_[i] > slot) break;
    found = i;
  }
  return found;
}

int KxMinuteGeometry::slotUnder(double crossX) const {
  const double x = crossX > 0 ? std::min(crossX, plotWidth() + 70) : 0;
  // With a 240 px plot of 240 minutes, x = 100 gives 30 - 1 = 29 and the right edge, 310, gives
  // 239, the last slot. Left of the plot the result is negative, which pointAt resolves to the
  // day's start. Needs hasSlots() to hold.
  return int(std::floor((x - 70) / slot())) - 1;
}

KxMinuteCross KxMinuteCross::at(double crossX, const KxMinuteGeometry& geometry, const KxMinuteSlots& minuteSlots) {
  const int point = minuteSlots.pointAt(geometry.slotUnder(crossX));
  // The slot is that of the point found, not the one asked for, so the line stands on existing
  // data even when the pointer is over a gap.
  return {point, minuteSlots.of(point)};
}

QString kxMinuteTimeText(const MinuteInfo& point) {
  return QStringLiteral("[") + KxText::dateTime(point.time) + QStringLiteral("]");
}

// The copied input still refers to the caller's list and slots, which must outlive the painter.
KxMinuteLinePainter::KxMinuteLinePainter(const Input& input, const KxPaneColors& colors)
    : in_(input), colors_(colors) {}

void KxMinuteLinePainter::paintBase(QPainter& painter) const {
  if (empty()) return;
  const double w = in_.geometry.plotWidth();
  const double h = in_.height;
  // Off for the upright and level grid lines, which stay sharp; on again for the sloping curves.
  painter.setRenderHint(QPainter::Antialiasing, false);
  KxDraw::frame(painter, colors_.grid, 70, w, h);
  KxDraw::horizontalDashes(painter, colors_.grid, {h / 2, h / 4, 3 * h / 4}, 75, w - 10);
  KxDraw::verticalDashes(painter, colors_.grid, {70 + w / 2, 70 + w / 4, 70 + 3 * w / 4}, h);

  painter.setRenderHint(QPainter::Antialiasing, true);
  auto toY = [this](double value) { return y(value); };
  KxDraw::polyline(painter, colors_.priceLine, line(in_.list, in_.minuteSlots, in_.geometry, &MinuteInfo::price, toY));
  KxDraw::polyline(painter, colors_.averageLine,
                   line(in_.list, in_.minuteSlots, in_.geometry, &MinuteInfo::avgPrice, toY));

  const KxFont& font = KxFonts::axis();
  const QColor& text = colors_.axisText;
  KxDraw::textRightAt(painter, font, text, QPointF(65, 5), KxText::fixed(in_.range.max, in_.decimal));
  KxDraw::textRightAt(painter, font, text, QPointF(65, h - 20), KxText::fixed(in_.range.min, in_.decimal));
  KxDraw::textRightAt(painter, font, text, QPointF(65, h / 2 - 8),
                      KxText::fixed((in_.range.max + in_.range.min) / 2, in_.decimal));
  if (in_.maxPercent) {
    // The plot ends at width - 60, so the labels start 5 px to its right.
    const double x = in_.geometry.width - 55;
    const QString percent = KxText::fixed(*in_.maxPercent, 2) + QStringLiteral("%");
    KxDraw::textAt(painter, font, text, QPointF(x, 5), QStringLiteral("+") + percent);
    KxDraw::textAt(painter, font, text, QPointF(x, h / 2 - 8), QStringLiteral("0.00%"));
    KxDraw::textAbove(painter, font, text, QPointF(x, h), QStringLiteral("-") + percent);
  }
}

// A price outside the range puts the dot on the pane's edge instead of beyond it.
double KxMinuteLinePainter::dotY(int point) const { return std::clamp(y(in_.list[point].price), 0.0, in_.height); }

void KxMinuteLinePainter::paintOverlay(QPainter& painter, const std::optional<KxMinuteCross>& cross) const {
  if (empty()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  // A point without a slot gets no line or dot, but the legend below still shows its figures.
  if (cross && cross->slot) {
    const double x = in_.geometry.centre(*cross->slot);
    KxDraw::crossLine(painter, colors_.cross, QPointF(x, 0), QPointF(x, in_.height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(KxChartConfig::of(KxChartConfig::dotColor));
    painter.drawEllipse(QPointF(x, dotY(cross->point)), 3, 3);
    painter.setBrush(Qt::NoBrush);
  }

  const MinuteInfo& point = cross ? in_.list[cross->point] : in_.list.last();
  for (const Legend::Item& item : legendOf(point).items) {
    if (item.mark) KxDraw::legendMark(painter, *item.mark, item.topLeft + QPointF(-16, 3));
    KxDraw::textAt(painter, KxFonts::legend(), colors_.axisText, item.topLeft, item.text);
  }
}

KxMinuteLinePainter::Legend KxMinuteLinePainter::legendOf(const MinuteInfo& point) const {
  constexpr double kLeft = 75;
  constexpr double kTop = 5;
  const KxFont& font = KxFonts::legend();
  // Where the right axis has labels, the legend keeps clear of the top one
  // (at the pane's width - 55), and of the ink past its texts' advance.
  const double right = in_.maxPercent ? in_.geometry.width - 55 - 2 * KxDraw::kInkReach : in_.geometry.width;
  Legend legend;
  const QString time = kxMinuteTimeText(point);
  legend.items.append({std::nullopt, time, QPointF(kLeft, kTop)});
  double x = kLeft + font.width(time);
  double top = kTop;
  // Shares x and top by reference, so the order of the calls below is the order on screen and each
  // item starts where the last one ended.
  auto item = [&](QRgb mark, const QString& label) {
    const double width = font.width(label);
    // A mark 10 px after the previous text, the text 16 px after the mark.
    if (x + 26 + width > right && x > kLeft) {
      // Gives x = 65, so the text starts at 91 and its mark, 16 px before it, at 75, right under
      // the time.
      x = kLeft - 10;
      top += font.height() + 4;
    }
    legend.items.append({mark, label, QPointF(x + 26, top)});
    x += 26 + width;
  };
  const QString colon = QStringLiteral("：");
  item(KxChartConfig::priceMarkColor,
       translate(QStringLiteral("价格")) + colon + KxText::fixed(point.price, in_.decimal));
  // The average is nudged up before it is cut to the decimals.
  item(KxChartConfig::averageMarkColor,
       translate(QStringLiteral("均价")) + colon + KxText::fixed(point.avgPrice + 0.000000001, in_.decimal));
  if (in_.showChange) {
    item(KxChartConfig::changeMarkColor,
         translate(QStringLiteral("涨跌")) + QStringLiteral(":") + KxText::fixed(point.change, in_.decimal));
    item(KxChartConfig::changePercentMarkColor,
         translate(QStringLiteral("涨跌幅")) + colon + KxText::fixed(point.changePercent, 2) + QStringLiteral("%"));
  }
  // Taken from the last line used, so a wrapped legend enlarges the overlay region too.
  legend.bottom = top + font.height();
  return legend;
}

QRegion KxMinuteLinePainter::overlayRegion(const std::optional<KxMinuteCross>& cross) const {
  if (empty()) return {};
  // The legend's lines, the longest it can be: the point under the cross
  // line may have figures longer than the last point's.
  double bottom = 5 + KxFonts::legend().height();
  for (const MinuteInfo& point : {in_.list.last(), cross ? in_.list[cross->point] : in_.list.last()})
    bottom = std::max(bottom, legendOf(point).bottom);
  // Spans the full width because items may wrap anywhere; the extra row takes up ink below the
  // last line.
  QRegion region(QRect(0, 0, int(in_.geometry.width), int(std::ceil(bottom)) + 1));
  if (cross && cross->slot) {
    const double x = in_.geometry.centre(*cross->slot);
    region += QRectF(x - 4, 0, 8, in_.height + 1).toAlignedRect();
    // The dot's radius is 3, with one pixel added for antialiasing. The strip above starts at y =
    // 0, so a dot clamped to the top edge needs this rectangle for its upper half.
    region += QRectF(x - 4, dotY(cross->point) - 4, 8, 8).toAlignedRect();
  }
  return region;
}
