/*
 * Works out which bars a pane shows, finds their price range and paints the main pane from the
 * two. KxKLineWindow::of() settles the slot width and the first bar; the painter's constructor
 * then scans those bars once, and prices are placed by the range it leaves. A window may have no
 * range, so both paint methods test for one before they call y(). The painter keeps references to
 * the bars and the colours, which must outlive it.
 */
#include "kline_chart/kx_k_line_chart_painter.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/tool/decimal_format.h"
#include "kline_chart/kx_chart_data_util.h"

namespace {

// The line through the window's values of `field` that are not 0.
template <class Field>
void averageLine(QPainter& painter, const QList<KLineInfo>& list, const KxKLineWindow& window, QRgb color, Field field,
                 auto y) {
  // Within a clip, the stretch of the line over the slots in it, from the
  // nearest point drawn before them to the nearest one after.
  auto [from, to] = window.lineSlotsIn(painter);
  while (from > 0 && list[window.first + from].*field == 0) --from;
  while (to < window.visible && list[window.first + to - 1].*field == 0) ++to;
  QPolygonF line;
  line.reserve(to - from);
  for (int k = from; k < to; ++k) {
    const double value = list[window.first + k].*field;
    // A 0 is left out and its neighbours are joined straight across it. That is why a clipped
    // stretch first grows past zeros at both ends: with values at 3 and 7 only and a stretch from
    // slot 5, it starts at 3, so the joining segment is the one a full paint draws.
    if (value != 0) line.append(QPointF(window.centre(k), y(value)));
  }
  KxDraw::polyline(painter, KxChartConfig::of(color), line);
}

}  // namespace

KxKLineWindow KxKLineWindow::of(double width, int count, double scale, double offset) {
  KxKLineWindow window;
  window.width = width;
  window.slot = 10 * scale;
  const double fitting = std::floor(window.plotWidth() / window.slot);
  // A pane narrower than 70 px has a negative plot width, hence the 0. Holding it to `count` keeps
  // the next clamp's upper bound from going below 0.
  window.visible = std::clamp(int(fitting), 0, count);
  // Rounds down, so a drag shows older bars only once it covers a whole slot. With 200 bars, width
  // 870, scale 1 and offset 35, 80 bars fit, 3 are skipped and the first is 117.
  const int skipped = std::clamp(int(std::floor(offset / window.slot)), 0, count - window.visible);
  window.first = count - window.visible - skipped;
  return window;
}

std::optional<int> KxKLineWindow::crossIndex(double crossX) const {
  // Both clamps below need this: with no bar, visible - 1 is negative, and plotWidth() + 10 can
  // be.
  if (visible == 0) return std::nullopt;
  const double x = std::clamp(crossX, 0.0, plotWidth() + 10);
  // With 10 px slots a crossX of 57 lies in slot 4 (50 to 60) and gives 3. In the margin or the
  // first slot the result is negative and is raised to 0.
  const int k = int(std::floor((x - 10) / slot)) - 1;
  return std::clamp(k, 0, std::min(visible - 1, 780));
}

std::pair<int, int> KxKLineWindow::lineSlotsIn(const QPainter& painter) const {
  if (!painter.hasClipping()) return {0, visible};
  const auto [from, to] = slotsIn(painter);
  return {std::max(0, from - 1), std::min(visible, to + 1)};
}

std::pair<int, int> KxKLineWindow::slotsIn(const QPainter& painter) const {
  if (!painter.hasClipping()) return {0, visible};
  const QRectF clip = painter.clipBoundingRect();
  const int from = std::clamp(int(std::floor((clip.left() - 10) / slot)) - 1, 0, visible);
  // With 10 px slots a clip from 110 to 120 gives 9 and 12: slot 10 and one on each side. The
  // lower bound `from` keeps a clip past the last bar from giving a reversed range.
  const int to = std::clamp(int(std::ceil((clip.right() - 10) / slot)) + 1, from, visible);
  return {from, to};
}

KxKLinePainter::KxKLinePainter(const QList<KLineInfo>& list, int decimal, double paddingRatio,
                               const KxKLineWindow& window, double height, const KxPaneColors& colors)
    : list_(list), decimal_(decimal), window_(window), height_(height), colors_(colors) {
  // Values of 0 or less stay out of the minimum, or a single average of 0 would stretch the scale
  // down to 0. ma20 takes part although paintBase() draws no line for it.
  double max = 0;
  double min = std::numeric_limits<double>::infinity();
  for (int k = 0; k < window_.visible; ++k) {
    const KLineInfo& bar = list_[window_.first + k];
    for (double value : {bar.high, bar.ma5, bar.ma10, bar.ma20, bar.ma30}) max = std::max(max, value);
    for (double value : {bar.low, bar.ma5, bar.ma10, bar.ma20, bar.ma30})
      if (value > 0) min = std::min(min, value);
  }
  if (std::isinf(min)) return;
  const KxRange ends = KxRange::widened(min, max);
  const double margin = (ends.max - ends.min) * paddingRatio;
  range_ = KxRange{ends.min - margin, ends.max + margin};
}

void KxKLinePainter::paintBase(QPainter& painter) const {
  if (list_.isEmpty()) return;
  const double w = window_.plotWidth();
  const double h = height_;
  painter.setRenderHint(QPainter::Antialiasing, false);
  KxDraw::frame(painter, colors_.grid, 10, w, h);
  KxDraw::horizontalDashes(painter, colors_.grid, {h / 4, h / 2, 3 * h / 4}, 15, w - 10);
  KxDraw::verticalDashes(painter, colors_.grid, {w / 4 + 10, w / 2 + 10, 3 * w / 4 + 10}, h);
  if (!range_) return;

  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  const double body = 8.5 * window_.scale();
  const double wick = 1.5 * window_.scale();
  const auto [from, to] = window_.slotsIn(painter);
  for (int k = from; k < to; ++k) {
    const int index = window_.first + k;
    const KLineInfo& bar = list_[index];
    painter.setBrush(KxChartConfig::of(KxDataUtil::getKLineUpDownColor(index, list_)));
    const double x = window_.centre(k);
    const double top = std::min(y(bar.open), y(bar.close));
    // The extra pixel keeps a bar whose open equals its close visible as a 1 px body.
    const double bottom = std::max(y(bar.open), y(bar.close)) + 1;
    painter.drawRect(QRectF(x - body / 2, top, body, bottom - top));
    painter.drawRect(QRectF(x - wick / 2, y(bar.high), wick, y(bar.low) + 1 - y(bar.high)));
  }
  painter.setBrush(Qt::NoBrush);
  auto toY = [this](double value) { return y(value); };
  averageLine(painter, list_, window_, KxChartConfig::kValue1Color, &KLineInfo::ma5, toY);
  averageLine(painter, list_, window_, KxChartConfig::kValue2Color, &KLineInfo::ma10, toY);
  averageLine(painter, list_, window_, KxChartConfig::kValue3Color, &KLineInfo::ma30, toY);

  const KxFont& font = KxFonts::axis();
  KxDraw::textAt(painter, font, colors_.axisText, QPointF(w + 15, 5), KxText::fixed(range_->max, decimal_));
  KxDraw::textAt(painter, font, colors_.axisText, QPointF(w + 15, h / 2 - 8),
                 KxText::fixed((range_->max + range_->min) / 2, decimal_));
  KxDraw::textAt(painter, font, colors_.axisText, QPointF(w + 15, h - 20), KxText::fixed(range_->min, decimal_));
}

QString KxKLinePainter::tagText(double price) {
  QString text = QString::fromStdString(decimal::shortest(price));
  if (std::isfinite(price) && !text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

QString KxKLinePainter::legend(const KLineInfo& bar) const {
  return QStringLiteral("MA5：%1  MA10：%2  MA30：%3  ")
      .arg(KxText::fixed(bar.ma5, decimal_), KxText::fixed(bar.ma10, decimal_), KxText::fixed(bar.ma30, decimal_));
}

QRectF KxKLinePainter::tagRect(int cross) const {
  const KLineInfo& bar = list_[window_.first + cross];
  const QString text = tagText(bar.close);
  const QRectF box = KxDraw::tagRect(QPointF(0, y(bar.close)), text);
  // The tag goes to the side away from the cross-hair: in an 800 px pane a 60 px box is centred at
  // 30 for a bar at x 500, and at 770 for one at 200.
  const double centre = window_.centre(cross) >= window_.width / 2 ? box.width() / 2 : window_.width - box.width() / 2;
  return box.translated(centre, 0);
}

void KxKLinePainter::paintOverlay(QPainter& painter, std::optional<int> cross) const {
  if (list_.isEmpty()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (cross && range_) {
    const KLineInfo& bar = list_[window_.first + *cross];
    const double x = window_.centre(*cross);
    const double yc = y(bar.close);
    KxDraw::crossLine(painter, colors_.cross, QPointF(0, yc), QPointF(window_.width, yc));
    KxDraw::crossLine(painter, colors_.cross, QPointF(x, 0), QPointF(x, height_));
    painter.setPen(Qt::NoPen);
    painter.setBrush(KxChartConfig::of(KxChartConfig::dotColor));
    painter.drawEllipse(QPointF(x, yc), 3, 3);
    KxDraw::tag(painter, tagRect(*cross).center(), tagText(bar.close));
  }
  const KLineInfo& shown = cross ? list_[window_.first + *cross] : list_.last();
  KxDraw::textAt(painter, KxFonts::legend(), colors_.axisText, QPointF(15, 5), legend(shown));
}

QRegion KxKLinePainter::overlayRegion(std::optional<int> cross) const {
  if (list_.isEmpty()) return {};
  // The legend's line, with room for ink past its last advance: a quote
  // that changes its figures paints again that much of the band, not the
  // pane's width.
  const KLineInfo& shown = cross ? list_[window_.first + *cross] : list_.last();
  const double legendRight = 15 + KxFonts::legend().width(legend(shown)) + KxDraw::kInkReach;
  QRegion region(QRect(0, 0, std::min(int(std::ceil(legendRight)), int(window_.width)),
                       int(std::ceil(5 + KxFonts::legend().height())) + 1));
  // These areas must cover what paintOverlay() draws, or a moved cross-hair leaves traces. 4 px
  // each way hold the lines and the dot of radius 3; the tag gets 1 px more on each side for its
  // smoothed edge.
  if (cross && range_) {
    const double x = window_.centre(*cross);
    const double yc = y(list_[window_.first + *cross].close);
    region += QRectF(x - 4, 0, 8, height_ + 1).toAlignedRect();
    region += QRectF(0, yc - 4, window_.width, 8).toAlignedRect();
    region += tagRect(*cross).adjusted(-1, -1, 1, 1).toAlignedRect();
  }
  return region;
}
