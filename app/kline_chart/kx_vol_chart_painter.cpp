/*
 * Draws a bar for each intraday point that has a slot, scaled against the input's largest volume,
 * and over them a legend and a vertical line that follow the cross. paintBase works below the
 * legend band through a shifted painter; paintOverlay draws unshifted and adds kBand itself.
 * overlayRegion repeats the geometry of paintOverlay, so the two must change together. Without a
 * cross the legend describes the last point.
 */
#include "kline_chart/kx_vol_chart_painter.h"

#include <QPainter>
#include <cmath>

#include "common/tool/app_tool.h"
#include "common/tool/td_utils.h"
#include "platform/translations.h"

namespace {

constexpr double kBand = 20;

// v in 亿 or 万 with 2 decimals from the thresholds on; none below them.
std::optional<QString> inUnits(double v) {
  // The 万 form starts at 100,000, not at 10,000, so it has at least two digits before the point:
  // 99,999 gives none, 123,456 gives 12.35万 and 250,000,000 gives 2.50亿.
  if (v >= 100000000) return KxText::fixed(v / 100000000, 2) + QStringLiteral("亿");
  if (v >= 100000) return KxText::fixed(v / 10000, 2) + QStringLiteral("万");
  return std::nullopt;
}

}  // namespace

QString KxVolPainter::volumeText(qint64 volume) {
  return inUnits(double(volume)).value_or(AppTool::formatMoney(volume));
}

QString KxVolPainter::turnoverText(double turnover) {
  return inUnits(turnover).value_or(AppTool::formatMoney(turnover, 2));
}

KxVolPainter::KxVolPainter(const Input& input, const KxPaneColors& colors) : in_(input), colors_(colors) {}

void KxVolPainter::paintBase(QPainter& painter) const {
  if (empty()) return;
  const double w = in_.geometry.plotWidth();
  const double h = in_.height - kBand;
  painter.save();
  painter.translate(0, kBand);
  painter.setRenderHint(QPainter::Antialiasing, false);
  KxDraw::frame(painter, colors_.grid, 70, w, h);
  KxDraw::verticalDashes(painter, colors_.grid, {70 + w / 2, 70 + w / 4, 70 + 3 * w / 4}, h);
  const KxFont& font = KxFonts::axis();
  const double x = in_.geometry.width - 55;
  // A largest volume too long for the right margin ends at the pane's edge.
  KxDraw::textAtWithin(painter, font, colors_.axisText, QPointF(x, 5), TdUtils::bigNumChangeNoZero(double(in_.maxVolume)),
                       in_.geometry.width - KxDraw::kInkReach);
  KxDraw::textAbove(painter, font, colors_.axisText, QPointF(x, h), QStringLiteral("0"));

  // Bars a slot wide touch their neighbours: whole pixels, no blending.
  const QColor up = KxChartConfig::of(KxChartConfig::upColor);
  const QColor down = KxChartConfig::of(KxChartConfig::dnColor);
  const double slot = in_.geometry.slot();
  for (int i = 0; i < in_.list.size(); ++i) {
    const std::optional<int> index = in_.minuteSlots.of(i);
    // The point gets no bar, yet its price still serves the next one's comparison below, which
    // goes by list position rather than by slot.
    if (!index) continue;
    const MinuteInfo& point = in_.list[i];
    // An unchanged price counts as not rising and gets the down colour.
    const bool rises = i > 0 ? point.price > in_.list[i - 1].price : in_.preClose && point.price > *in_.preClose;
    // Bars stand on the bottom edge: with h = 80 and a maxVolume of 200, a volume of 50 starts at
    // y = 60 and is 20 high. A maxVolume of 0 would divide by zero here.
    const double top = h * (1 - double(point.volume) / double(in_.maxVolume));
    painter.fillRect(QRectF(in_.geometry.leftEdge(*index), top, slot, h - top), rises ? up : down);
  }
  painter.restore();
}

void KxVolPainter::paintOverlay(QPainter& painter, const std::optional<KxMinuteCross>& cross) const {
  if (empty()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (cross && cross->slot) {
    const double x = in_.geometry.centre(*cross->slot);
    KxDraw::crossLine(painter, colors_.cross, QPointF(x, kBand), QPointF(x, in_.height));
  }
  const MinuteInfo& point = cross ? in_.list[cross->point] : in_.list.last();
  const KxFont& font = KxFonts::legend();
  const QString time = kxMinuteTimeText(point);
  const double top = (kBand - font.height()) / 2;
  double x = KxDraw::textAt(painter, font, colors_.axisText, QPointF(75, top), time).right();
  // Each call draws a mark and its label after the previous text and moves x to the label's right
  // end, so the order of the calls is the order on screen and a longer figure pushes the next item
  // along.
  auto item = [&](QRgb mark, const QString& label) {
    KxDraw::legendMark(painter, mark, QPointF(x + 10, 5));
    x = KxDraw::textAt(painter, font, colors_.axisText, QPointF(x + 26, top), label).right();
  };
  const QString colon = QStringLiteral("：");
  item(KxChartConfig::volumeMarkColor, translate(QStringLiteral("成交量")) + colon + volumeText(point.volume));
  item(KxChartConfig::turnoverMarkColor,
       translate(QStringLiteral("成交额")) + colon + turnoverText(double(point.volume) * point.avgPrice));
}

QRegion KxVolPainter::overlayRegion(const std::optional<KxMinuteCross>& cross) const {
  if (empty()) return {};
  QRegion region(QRect(0, 0, int(in_.geometry.width), int(kBand)));
  if (cross && cross->slot)
    region += QRectF(in_.geometry.centre(*cross->slot) - 4, kBand - 1, 8, in_.height - kBand + 2).toAlignedRect();
  return region;
}
