/*
 * Turns one day's points into a price range, a volume maximum and three pane painters, and follows
 * the pointer with one cross shared by all panes. New input runs computeRange and then relayout,
 * since the painters copy the range; a resize needs relayout alone. Pointer events only update
 * state_ and go through trackCross, which leaves the painters as they are.
 */
#include "kline_chart/kx_minute_line_chart.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

KxMinuteLineChart::KxMinuteLineChart(MinuteChartParamInfo param, Options options, QWidget* parent)
    : KxChartView(options.volHeight, options.rsiHeight, parent),
      param_(std::move(param)),
      options_(options),
      colors_(KxPaneColors::fromPalette()) {
  computeRange();
  relayout();
}

KxMinuteLineChart::~KxMinuteLineChart() = default;

void KxMinuteLineChart::setParam(MinuteChartParamInfo param) {
  param_ = std::move(param);
  computeRange();
  relayout();
}

// The day's price range, symmetric about the previous close with the margin
// added, and the largest volume. Without a previous close the range centres
// on the middle of the day's prices and the percent axis has no labels.
void KxMinuteLineChart::computeRange() {
  double high = 0;
  double low = std::numeric_limits<double>::infinity();
  qint64 volume = 0;
  for (const MinuteInfo& point : param_.list) {
    high = std::max({high, point.price, point.avgPrice});
    low = std::min({low, point.price, point.avgPrice});
    volume = std::max(volume, point.volume);
  }
  // Stands in for a day without volume, so the volume axis has a height.
  state_.maxVolume = volume == 0 ? 100 : volume;
  // state_ outlives an input, so a day without a previous close would otherwise keep the last
  // day's percentage.
  state_.maxPercent.reset();
  if (param_.list.isEmpty()) {
    // Leaves before the infinite starting value of low can reach the range.
    state_.maxPrice = state_.minPrice = 0;
    return;
  }
  const KxRange ends = KxRange::widened(low, high);
  double reference = (ends.max + ends.min) / 2;
  if (param_.preClose && *param_.preClose != 0) {
    reference = *param_.preClose;
    state_.maxPercent = std::max(std::abs(ends.max - reference), std::abs(ends.min - reference)) / reference * 100;
  }
  const double reach = std::max(std::abs(ends.max - reference), std::abs(ends.min - reference));
  // For ends 9.8 and 10.5 around a close of 10, reach is 0.5 and maxPercent 5; a ratio of 0.08
  // adds 0.08, giving 10.58 and 9.42.
  const double margin = 2 * reach * options_.paddingRatio;
  state_.maxPrice = reference + reach + margin;
  state_.minPrice = reference - reach - margin;
}

void KxMinuteLineChart::relayout() {
  // Slots and geometry come first because the painters are built from them. The painters refer to
  // param_.list and slots_ in place but copy geometry, heights and ranges, hence the rebuild on
  // each change.
  slots_ = KxMinuteSlots(param_);
  geometry_ = {double(width()), param_.totalMinutes};
  const KxRange range{state_.minPrice, state_.maxPrice};
  pricePainter_ = std::make_unique<KxMinuteLinePainter>(
      KxMinuteLinePainter::Input{{param_.list, slots_, geometry_, double(pricePane().height())},
                                 param_.decimal,
                                 range,
                                 state_.maxPercent,
                                 options_.showChange},
      colors_);
  volPainter_ = std::make_unique<KxVolPainter>(
      KxVolPainter::Input{{param_.list, slots_, geometry_, options_.volHeight}, state_.maxVolume, param_.preClose},
      colors_);
  rsiPainter_ = std::make_unique<KxRSIPainter>(
      KxRSIPainter::Input{{param_.list, slots_, geometry_, options_.rsiHeight}, param_.tradeTime}, colors_);
  // The pointer may rest while the data or width changes, so the stored crossX is resolved again
  // against the new slots.
  cross_ = crossUnderPointer();
  baseChanged();
}

void KxMinuteLineChart::paintLayer(QPainter& painter, bool base) const {
  paintPainters(painter, base, *pricePainter_, *volPainter_, *rsiPainter_, cross_);
}

QRegion KxMinuteLineChart::overlayRegion() const {
  return regionOf(*pricePainter_, *volPainter_, *rsiPainter_, cross_);
}

std::optional<KxMinuteCross> KxMinuteLineChart::crossUnderPointer() const {
  // An empty list has no point to return, and without slots the slot width would be zero, negative
  // or a division by zero.
  if (!state_.showCross || param_.list.isEmpty() || !geometry_.hasSlots()) return std::nullopt;
  return KxMinuteCross::at(state_.crossX, geometry_, slots_);
}

void KxMinuteLineChart::trackCross() {
  const std::optional<KxMinuteCross> cross = crossUnderPointer();
  // Neighbouring pixels often resolve to the same point and slot; those moves end here without a
  // repaint.
  if (cross == cross_) return;
  cross_ = cross;
  overlayChanged();
}

void KxMinuteLineChart::resizeEvent(QResizeEvent*) { relayout(); }

void KxMinuteLineChart::enterEvent(QEnterEvent* event) {
  state_.showCross = true;
  // Caps only the right side; slotUnder deals with positions left of zero.
  state_.crossX = std::min(event->position().x(), double(width()));
  trackCross();
}

void KxMinuteLineChart::leaveEvent(QEvent*) {
  // crossX keeps its value, but the cleared flag makes crossUnderPointer return none.
  state_.showCross = false;
  trackCross();
}

void KxMinuteLineChart::mouseMoveEvent(QMouseEvent* event) {
  // Moves with a button held leave the cross line where it is.
  if (event->buttons() != Qt::NoButton) return;
  state_.showCross = true;
  state_.crossX = std::min(event->position().x(), double(width()));
  trackCross();
}
