/*
 * Paints one indicator at a time below a legend band of height kBand. The constructor picks the
 * value range for the chosen indicator, and lines, candles and bars are placed by it. paintBase()
 * moves the painter down by kBand, so drawLine() and drawCandles() must run inside that shift;
 * paintOverlay() keeps the pane's origin and adds kBand itself. overlayRegion() repeats the
 * overlay's positions and texts, so the two have to change together.
 */
#include "kline_chart/kx_k_line_index_chart_painter.h"

#include <QPainter>
#include <QPolygonF>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "kline_chart/kx_chart_data_util.h"

namespace {

constexpr double kNoMinimum = 9999999999.0;

// A null label ends an indicator's items early. Its field is null too, so a loop over the items
// must stop there before it reads the field.
struct LegendItem {
  const char* label;
  double KLineInfo::*field;
  QRgb color;
};

// The legend's three items per indicator. In the MACD legend the items do
// not take their lines' colours: DIFF is blue and DEA purple.
const std::array<LegendItem, 3>& legendItems(KxKLineVolType type) {
  static const std::array<LegendItem, 3> macd{{{"MACD：", &KLineInfo::macd, KxChartConfig::kValue1Color},
                                               {"DIFF：", &KLineInfo::dif, KxChartConfig::kValue2Color},
                                               {"DEA：", &KLineInfo::dea, KxChartConfig::kValue3Color}}};
  static const std::array<LegendItem, 3> kdj{{{"KDJ K：", &KLineInfo::k, KxChartConfig::kValue1Color},
                                              {"D：", &KLineInfo::d, KxChartConfig::kValue2Color},
                                              {"J：", &KLineInfo::j, KxChartConfig::kValue3Color}}};
  static const std::array<LegendItem, 3> boll{{{"BOLL MID：", &KLineInfo::bollMiddle, KxChartConfig::kValue1Color},
                                               {"UPPER：", &KLineInfo::bollUpper, KxChartConfig::kValue2Color},
                                               {"LOWER：", &KLineInfo::bollLower, KxChartConfig::kValue3Color}}};
  static const std::array<LegendItem, 3> rsi{
      {{"RSI(24)：", &KLineInfo::rsi, KxChartConfig::kValue1Color}, {nullptr, nullptr, 0}, {nullptr, nullptr, 0}}};
  switch (type) {
    case KxKLineVolType::MACD: return macd;
    case KxKLineVolType::KDJ: return kdj;
    case KxKLineVolType::BOLL: return boll;
    case KxKLineVolType::RSI: break;
  }
  return rsi;
}

// The range over the window's values of `highs` (for the maximum) and
// `lows` (for the minimum), from 0 and 9,999,999,999; values that are not
// numbers take no part.
KxRange rangeOver(const QList<KLineInfo>& list, const KxKLineWindow& window,
                  std::initializer_list<double KLineInfo::*> highs, std::initializer_list<double KLineInfo::*> lows) {
  // Starting from 0 means that a window of negative values alone still reaches up to 0: values
  // from -3 to -1 give -3 to 0. The minimum has no such anchor, and values from 2 to 5 give 2 to
  // 5, before widened() has its say.
  double max = 0;
  double min = kNoMinimum;
  for (int k = 0; k < window.visible; ++k) {
    const KLineInfo& bar = list[window.first + k];
    for (auto field : highs)
      if (!std::isnan(bar.*field)) max = std::max(max, bar.*field);
    for (auto field : lows)
      if (!std::isnan(bar.*field)) min = std::min(min, bar.*field);
  }
  // With no number among the lows the minimum is still kNoMinimum; the inner min() then makes both
  // ends the maximum, so widened() does not get them in reverse order.
  return KxRange::widened(std::min(min, max), max);
}

// An item of the legend: its label and the bar's value with 2 decimals.
QString legendText(const LegendItem& item, const KLineInfo& bar) {
  // The next item starts where this text ends, so the two blanks are the gap between items.
  return QString::fromUtf8(item.label) + KxText::fixed(bar.*item.field, 2) + QStringLiteral("  ");
}

}  // namespace

KxKLineIndexPainter::KxKLineIndexPainter(const QList<KLineInfo>& list, int tab, KxKLineVolType volType,
                                         const KxKLineWindow& window, double height, const KxPaneColors& colors)
    : list_(list), tab_(tab), volType_(volType), window_(window), height_(height), colors_(colors) {
  using B = KLineInfo;
  switch (volType_) {
    case KxKLineVolType::MACD:
      range_ = rangeOver(list_, window_, {&B::macd, &B::dif, &B::dea}, {&B::macd, &B::dif, &B::dea});
      break;
    case KxKLineVolType::KDJ: range_ = rangeOver(list_, window_, {&B::k, &B::d, &B::j}, {&B::k, &B::d, &B::j}); break;
    // The candles share the scale with the bands, so their highs and lows count as well. The
    // middle line lies between the bands and needs no check of its own.
    case KxKLineVolType::BOLL:
      range_ = rangeOver(list_, window_, {&B::high, &B::bollUpper}, {&B::low, &B::bollLower});
      break;
    // RSI runs from 0 to 100 by definition, so the scale holds still whichever bars are shown.
    case KxKLineVolType::RSI: range_ = {0, 100}; break;
  }
}

// The dates at the foot and the cross-hair's tag both come from here, so they have the same form.
QString KxKLineIndexPainter::dateText(const KLineInfo& bar) const {
  return KxText::dateTime(bar.time, tab_ == KxDataUtil::kDayTab);
}

void KxKLineIndexPainter::drawLine(QPainter& painter, QRgb color, double KLineInfo::*field) const {
  // Within a clip, the stretch of the line whose segments reach into it.
  const auto [from, to] = window_.lineSlotsIn(painter);
  QPolygonF line;
  line.reserve(to - from);
  // A 0 is a point like any other here, unlike in the main pane's averages, so the stretch need
  // not grow past zeros to find its neighbours.
  for (int k = from; k < to; ++k) line.append(QPointF(window_.centre(k), y(list_[window_.first + k].*field)));
  KxDraw::polyline(painter, KxChartConfig::of(color), line);
}

// Candles of the BOLL pane: up when the bar closes above its open, else
// down, whatever the close before; a body with open = close has no height.
void KxKLineIndexPainter::drawCandles(QPainter& painter) const {
  painter.setPen(Qt::NoPen);
  // These are half widths, taken to both sides of the centre: at scale 1 the body is 8.5 px wide
  // and the wick 1.5, as in the main pane.
  const double body = 4.25 * window_.scale();
  const double wick = 0.75 * window_.scale();
  const auto [from, to] = window_.slotsIn(painter);
  for (int k = from; k < to; ++k) {
    const KLineInfo& bar = list_[window_.first + k];
    painter.setBrush(KxChartConfig::of(bar.close > bar.open ? KxChartConfig::upColor : KxChartConfig::dnColor));
    const double x = window_.centre(k);
    // A rising bar's close lies above its open on the pane, which gives the rectangle a negative
    // height; normalized() turns it the right way up.
    painter.drawRect(QRectF(QPointF(x - body, y(bar.open)), QPointF(x + body, y(bar.close))).normalized());
    painter.drawRect(QRectF(QPointF(x - wick, y(bar.high)), QPointF(x + wick, y(bar.low))).normalized());
  }
  painter.setBrush(Qt::NoBrush);
}

void KxKLineIndexPainter::paintBase(QPainter& painter) const {
  if (list_.isEmpty() || window_.visible == 0) return;
  const double w = window_.plotWidth();
  const double h = plotHeight();
  // From the shift on, y 0 is the top of the plot. The state must be restored at the end, or
  // whatever is painted next with this painter would be shifted too.
  painter.save();
  painter.translate(0, kBand);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const KxFont& font = KxFonts::axis();
  KxDraw::textAt(painter, font, colors_.axisText, QPointF(12, h), dateText(list_[window_.first]));
  KxDraw::textRightAt(painter, font, colors_.axisText, QPointF(w + 10, h),
                      dateText(list_[window_.first + window_.visible - 1]));
  KxDraw::frame(painter, colors_.grid, 10, w, h);
  KxDraw::verticalDashes(painter, colors_.grid, {w / 2 + 10, w / 4 + 10, 3 * w / 4 + 10}, h);

  painter.setRenderHint(QPainter::Antialiasing, true);
  switch (volType_) {
    case KxKLineVolType::MACD: {
      const double zero = y(0);
      // The zero line goes down first, so that the bars and both lines lie over it.
      painter.setPen(QPen(KxChartConfig::of(KxChartConfig::zeroLineColor), 1, Qt::SolidLine, Qt::SquareCap));
      painter.drawLine(QLineF(10, zero, 10 + w, zero));
      // The bars stand a slot apart and never touch: each colour's go out
      // together.
      const auto [from, to] = window_.slotsIn(painter);
      QVarLengthArray<QLineF, 256> up;
      QVarLengthArray<QLineF, 256> down;
      for (int k = from; k < to; ++k) {
        // A MACD of exactly 0 counts as down, and its bar has no length.
        const double macd = list_[window_.first + k].macd;
        (macd > 0 ? up : down).append(QLineF(window_.centre(k), y(macd), window_.centre(k), zero));
      }
      for (const auto& [color, bars] :
           {std::pair{KxChartConfig::upColor, &up}, std::pair{KxChartConfig::dnColor, &down}}) {
        painter.setPen(QPen(KxChartConfig::of(color), 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLines(bars->constData(), int(bars->size()));
      }
      drawLine(painter, KxChartConfig::kValue1Color, &KLineInfo::dif);
      drawLine(painter, KxChartConfig::kValue2Color, &KLineInfo::dea);
      break;
    }
    case KxKLineVolType::KDJ:
      drawLine(painter, KxChartConfig::kValue1Color, &KLineInfo::k);
      drawLine(painter, KxChartConfig::kValue2Color, &KLineInfo::d);
      drawLine(painter, KxChartConfig::kValue3Color, &KLineInfo::j);
      break;
    case KxKLineVolType::BOLL:
      drawCandles(painter);
      drawLine(painter, KxChartConfig::kValue1Color, &KLineInfo::bollMiddle);
      drawLine(painter, KxChartConfig::kValue2Color, &KLineInfo::bollUpper);
      drawLine(painter, KxChartConfig::kValue3Color, &KLineInfo::bollLower);
      break;
    case KxKLineVolType::RSI: drawLine(painter, KxChartConfig::kValue1Color, &KLineInfo::rsi); break;
  }
  KxDraw::textAt(painter, font, colors_.axisText, QPointF(w + 15, 2), KxText::fixed(range_.max, 2));
  KxDraw::textAbove(painter, font, colors_.axisText, QPointF(w + 15, h), KxText::fixed(range_.min, 2));
  painter.restore();
}

void KxKLineIndexPainter::paintOverlay(QPainter& painter, std::optional<int> cross) const {
  if (list_.isEmpty() || window_.visible == 0) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (cross) {
    const double x = window_.centre(*cross);
    const double h = plotHeight();
    KxDraw::crossLine(painter, colors_.cross, QPointF(x, kBand), QPointF(x, kBand + h));
    // The tag's centre is 10 px below the plot, over the row of dates.
    KxDraw::tag(painter, QPointF(x, kBand + h + 10), dateText(list_[window_.first + *cross]));
  }
  const KLineInfo& shown = cross ? list_[window_.first + *cross] : list_.last();
  const KxFont& font = KxFonts::legend();
  double x = 12;
  for (const LegendItem& item : legendItems(volType_)) {
    if (!item.label) break;
    // Centres the text on y 10: a font height of 14 puts its top at 3. The right edge that comes
    // back is where the next item starts.
    x = KxDraw::textAt(painter, font, KxChartConfig::of(item.color), QPointF(x, 10 - font.height() / 2),
                       legendText(item, shown))
            .right();
  }
}

QRegion KxKLineIndexPainter::overlayRegion(std::optional<int> cross) const {
  if (list_.isEmpty() || window_.visible == 0) return {};
  // The legend's items, with room for ink past the last one's advance.
  const KLineInfo& shown = cross ? list_[window_.first + *cross] : list_.last();
  double legendRight = 12;
  for (const LegendItem& item : legendItems(volType_)) {
    if (!item.label) break;
    // Adds up the widths as paintOverlay() chains the items: from 12, widths of 70, 50 and 50 end
    // at 182, before kInkReach is added.
    legendRight += KxFonts::legend().width(legendText(item, shown));
  }
  legendRight += KxDraw::kInkReach;
  QRegion region(QRect(0, 0, std::min(int(std::ceil(legendRight)), int(window_.width)), int(kBand)));
  if (cross) {
    const double x = window_.centre(*cross);
    const double h = plotHeight();
    // The strip is 8 px wide and goes a pixel past the plot at both ends to hold the line's edges.
    // The tag's box below takes the same point and text as the tag that is painted.
    region += QRectF(x - 4, kBand - 1, 8, h + 2).toAlignedRect();
    region += KxDraw::tagRect(QPointF(x, kBand + h + 10), dateText(list_[window_.first + *cross]))
                  .adjusted(-1, -1, 1, 1)
                  .toAlignedRect();
  }
  return region;
}
