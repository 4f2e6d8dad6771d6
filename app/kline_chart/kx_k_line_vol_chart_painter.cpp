/*
 * Scales the window's bars to its largest volume and draws them in two passes: a base of frame,
 * axis figures and bars, and an overlay of cross line and legend. The constructor fixes the scale,
 * so a new list or window needs a new painter. The list and the colours are held by reference and
 * must outlive it. Painting and the repaint region take the legend from one method, so both work
 * on the same string.
 */
#include "kline_chart/kx_k_line_vol_chart_painter.h"

#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/tool/td_utils.h"
#include "kline_chart/kx_chart_data_util.h"

namespace {

constexpr double kBand = 20;

}  // namespace

KxKLineVolPainter::KxKLineVolPainter(const QList<KLineInfo>& list, const KxKLineWindow& window, double height,
                                     const KxPaneColors& colors)
    : list_(list), window_(window), height_(height), colors_(colors) {
  // Reads first to first + visible - 1 unchecked, so the window must lie inside the list.
  for (int k = 0; k < window_.visible; ++k) maxVolume_ = std::max(maxVolume_, list_[window_.first + k].volume);
  // Keeps the division in paintBase from becoming 0 / 0; bars without volume then get top = h and
  // no height.
  if (maxVolume_ == 0) maxVolume_ = 100;
}

void KxKLineVolPainter::paintBase(QPainter& painter) const {
  if (list_.isEmpty()) return;
  const double w = window_.plotWidth();
  const double h = height_ - kBand;
  painter.save();
  // Makes y = 0 the plot's top for the base; the overlay is not shifted and starts its cross line
  // at kBand.
  painter.translate(0, kBand);
  painter.setRenderHint(QPainter::Antialiasing, false);
  KxDraw::frame(painter, colors_.grid, 10, w, h);
  KxDraw::verticalDashes(painter, colors_.grid, {w / 4 + 10, w / 2 + 10, 3 * w / 4 + 10}, h);

  const KxFont& font = KxFonts::axis();
  // A largest volume too long for the right band ends at the pane's edge.
  KxDraw::textAtWithin(painter, font, colors_.axisText, QPointF(w + 15, 0),
                       TdUtils::bigNumChangeNoZero(double(maxVolume_)), window_.width - KxDraw::kInkReach);
  KxDraw::textAbove(painter, font, colors_.axisText, QPointF(w + 15, h), QStringLiteral("0"));

  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  // The bars stand a pixel apart and never touch: each colour's go out
  // together.
  const auto [from, to] = window_.slotsIn(painter);
  QVarLengthArray<QRectF, 256> up;
  QVarLengthArray<QRectF, 256> down;
  for (int k = from; k < to; ++k) {
    const int index = window_.first + k;
    const double left = k * window_.slot + 10;
    // With h = 80 and a maximum of 400, a volume of 100 gives top = 60, a bar 20 px high.
    const double top = h * (1 - double(list_[index].volume) / double(maxVolume_));
    (KxDataUtil::getKLineUpDownColor(index, list_) == KxChartConfig::dnColor ? down : up)
        .append(QRectF(left, top, window_.slot - 1, h - top));
  }
  for (const auto& [color, bars] : {std::pair{KxChartConfig::upColor, &up}, std::pair{KxChartConfig::dnColor, &down}}) {
    painter.setBrush(KxChartConfig::of(color));
    painter.drawRects(bars->constData(), int(bars->size()));
  }
  painter.setBrush(Qt::NoBrush);
  painter.restore();
}

void KxKLineVolPainter::paintOverlay(QPainter& painter, std::optional<int> cross) const {
  if (list_.isEmpty()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (cross) {
    const double x = window_.centre(*cross);
    KxDraw::crossLine(painter, colors_.cross, QPointF(x, kBand), QPointF(x, height_));
  }
  const KxFont& font = KxFonts::legend();
  KxDraw::textAt(painter, font, colors_.axisText, QPointF(12, 10 - font.height() / 2), legend(cross));
}

QString KxKLineVolPainter::legend(std::optional<int> cross) const {
  // The cross counts slots from the window's start, not list positions. Both callers return early
  // on an empty list, which last() needs.
  const KLineInfo& shown = cross ? list_[window_.first + *cross] : list_.last();
  return QStringLiteral("VOL：") + TdUtils::bigNumChangeNoZero(double(shown.volume)) + QStringLiteral("  ");
}

QRegion KxKLineVolPainter::overlayRegion(std::optional<int> cross) const {
  if (list_.isEmpty()) return {};
  // The legend's line, with room for ink past its last advance.
  const double legendRight = 12 + KxFonts::legend().width(legend(cross)) + KxDraw::kInkReach;
  QRegion region(QRect(0, 0, std::min(int(std::ceil(legendRight)), int(window_.width)), int(kBand)));
  // Four pixels either side of the line and one beyond each end leave room for antialiasing;
  // toAlignedRect rounds outwards.
  if (cross) region += QRectF(window_.centre(*cross) - 4, kBand - 1, 8, height_ - kBand + 2).toAlignedRect();
  return region;
}
