/*
 * Draws the intraday RSI pane in two passes: paintBase paints the frame, session times and curve,
 * and paintOverlay the parts that follow the cross, namely its vertical line and the legend.
 * paintBase shifts the painter down by kBand and restores it, while paintOverlay works in pane
 * coordinates and adds kBand itself. overlayRegion repeats paintOverlay's conditions and
 * positions, so the two must change together.
 */
#include "kline_chart/kx_rsi_chart_painter.h"

#include <QPainter>
#include <QPolygonF>

namespace {

constexpr double kBand = 20;
// Points before this one have no RSI(7) yet.
constexpr int kFirstValue = 7;

}  // namespace

KxRSIPainter::KxRSIPainter(const Input& input, const KxPaneColors& colors) : in_(input), colors_(colors) {}

// An empty string splits into one empty entry, so first() and last() have something to return. An
// entry without a dash comes back whole. "09:30-12:00|13:00-16:00" gives "09:30" and "16:00".
std::pair<QString, QString> KxRSIPainter::sessionEnds(const QString& tradeTime) {
  const QStringList entries = tradeTime.split(QLatin1Char('|'));
  const QString& first = entries.first();
  const QString& last = entries.last();
  return {first.left(first.indexOf(QLatin1Char('-'))), last.mid(last.lastIndexOf(QLatin1Char('-')) + 1)};
}

void KxRSIPainter::paintBase(QPainter& painter) const {
  if (empty()) return;
  const double w = in_.geometry.plotWidth();
  const double h = plotHeight();
  painter.save();
  painter.translate(0, kBand);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const KxFont& font = KxFonts::axis();
  const auto [start, end] = sessionEnds(in_.tradeTime);
  const double top = h + (kBand - font.height()) / 2;
  KxDraw::textAt(painter, font, colors_.axisText, QPointF(75, top), start);
  KxDraw::textRightAt(painter, font, colors_.axisText, QPointF(70 + w, top), end);
  KxDraw::frame(painter, colors_.grid, 70, w, h);
  KxDraw::verticalDashes(painter, colors_.grid, {70 + w / 2, 70 + w / 4, 70 + 3 * w / 4}, h);

  painter.setRenderHint(QPainter::Antialiasing, true);
  QPolygonF line;
  line.reserve(in_.list.size());
  // RSI 100 lies on the top edge and 0 on the bottom: with h = 200, an RSI of 70 lands at y = 60.
  // Points without a slot are left out, and the line joins their neighbours directly.
  for (int i = kFirstValue; i < in_.list.size(); ++i)
    if (const std::optional<int> slot = in_.minuteSlots.of(i))
      line.append(QPointF(in_.geometry.centre(*slot), h * (1 - in_.list[i].rsi / 100)));
  KxDraw::polyline(painter, KxChartConfig::of(KxChartConfig::rsiColor), line);
  painter.restore();
}

void KxRSIPainter::paintOverlay(QPainter& painter, const std::optional<KxMinuteCross>& cross) const {
  if (empty()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (cross && cross->slot) {
    const double x = in_.geometry.centre(*cross->slot);
    KxDraw::crossLine(painter, colors_.cross, QPointF(x, kBand), QPointF(x, kBand + plotHeight()));
  }
  const MinuteInfo& point = cross ? in_.list[cross->point] : in_.list.last();
  const KxFont& font = KxFonts::legend();
  KxDraw::textAt(
      painter, font, colors_.axisText, QPointF(72, (kBand - font.height()) / 2),
      kxMinuteTimeText(point) + QStringLiteral("  RSI(7)：") + KxText::fixed(point.rsi, 2) + QStringLiteral("  "));
}

QRegion KxRSIPainter::overlayRegion(const std::optional<KxMinuteCross>& cross) const {
  if (empty()) return {};
  QRegion region(QRect(0, 0, int(in_.geometry.width), int(kBand)));
  if (cross && cross->slot)
    region += QRectF(in_.geometry.centre(*cross->slot) - 4, kBand - 1, 8, plotHeight() + 2).toAlignedRect();
  return region;
}
