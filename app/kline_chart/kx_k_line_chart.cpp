#include "kline_chart/kx_k_line_chart.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The box stands this far below the main pane's top, 10 px from the left
// edge or clear of the price axis at the right.
constexpr int kBoxTop = 30;
constexpr int kBoxLeft = 10;
constexpr int kBoxRightMargin = 60;

// The same bar to the bit: stamp, prices, volume and every indicator.
bool sameBar(const KLineInfo& a, const KLineInfo& b) {
  const auto bits = [](const KLineInfo& bar) {
    return std::array<double, 18>{bar.close, bar.high, bar.low,       bar.open,       bar.ma5,       bar.ma10,
                                  bar.ma20,  bar.ma30, bar.dif,       bar.dea,        bar.macd,      bar.bollUpper,
                                  bar.bollMiddle, bar.bollLower, bar.rsi, bar.k, bar.d, bar.j};
  };
  const std::array<double, 18> x = bits(a), y = bits(b);
  return a.time == b.time && a.volume == b.volume && a.timeText == b.timeText &&
         std::memcmp(x.data(), y.data(), sizeof(x)) == 0;
}

bool sameRange(const KxRange& a, const KxRange& b) { return a.min == b.min && a.max == b.max; }
// The main pane's scale, which an empty window leaves out.
bool sameRange(const std::optional<KxRange>& a, const std::optional<KxRange>& b) {
  return a.has_value() == b.has_value() && (!a || sameRange(*a, *b));
}

// A pixel column's edge, near `x` towards `step` (-1 left, 1 right), that no
// bar's smoothed shape crosses; none when the slots near it have none. A
// base painted again in part is clipped there, and where a clip's edge cuts
// a smoothed rectangle, the rasterizer gives the pixels along it a unit
// more or less than a whole paint does. Such an edge is the edge of a slot,
// where a volume bar leaves its last pixel free and a candle 0.75 px a
// scale each side, taken down to a whole pixel.
std::optional<int> cleanEdge(const KxKLineWindow& window, double x, int step) {
  int slot = int(step < 0 ? std::floor((x - 10) / window.slot) : std::ceil((x - 10) / window.slot));
  for (int tries = 0; tries < 8; ++tries, slot += step) {
    if (slot < 0) return 0;
    const double edge = 10 + slot * window.slot;
    const double column = std::floor(edge);
    if (edge - column <= std::min(1.0, 0.75 * window.scale())) return int(column);
  }
  return std::nullopt;
}

// A mouse event made from touches, by the system or by Qt.
bool fromTouch(const QMouseEvent& event) {
  return event.source() != Qt::MouseEventNotSynthesized ||
         event.deviceType() == QInputDevice::DeviceType::TouchScreen;
}

}  // namespace

KxKLineChart::KxKLineChart(KLineChartParamInfo param, Options options, QWidget* parent)
    : KxChartView(options.volHeight, options.indexHeight, parent),
      param_(std::move(param)),
      options_(options),
      colors_(KxPaneColors::fromPalette()),
      info_(new CandleInfoView(colors_, this)) {
  info_->hide();
  // Touch screens pinch through Qt's gesture recogniser; touchpads send
  // native zoom gestures (event()).
  setAttribute(Qt::WA_AcceptTouchEvents);
  grabGesture(Qt::PinchGesture);
  relayout();
}

KxKLineChart::~KxKLineChart() = default;

void KxKLineChart::setParam(const KLineChartParamInfo& param) {
  const QList<KLineInfo>& incoming = param.list;
  const Before before{int(param_.list.size()), param_.decimal, param_.tab, sameBarsAhead(incoming)};
  if (before.count == incoming.size() && before.unchanged == before.count && before.decimal == param.decimal &&
      before.tab == param.tab)
    return;  // nothing the chart shows moved
  adopt(param, before.unchanged);
  const KxKLineWindow window = window_;
  const Scales scales = this->scales();
  makePainters();
  if (const std::optional<QRegion> changed = newestBarChange(before, window, scales)) {
    baseChangedIn(*changed);
  } else if (const std::optional<QRegion> stale = scrolledBarChange(before, window, scales)) {
    baseScrolled(-qRound(window_.slot) * (int(param_.list.size()) - before.count), *stale);
  } else {
    baseChanged();
  }
  trackCross();
}

int KxKLineChart::sameBarsAhead(const QList<KLineInfo>& incoming) const {
  const int common = int(std::min(param_.list.size(), incoming.size()));
  int same = 0;
  while (same < common && sameBar(param_.list[same], incoming[same])) ++same;
  return same;
}

void KxKLineChart::adopt(const KLineChartParamInfo& param, int unchanged) {
  param_.decimal = param.decimal;
  param_.tab = param.tab;
  // Quotes move the newest bar and add a few: those are copied into the
  // chart's own list. Sharing the caller's list instead would have its
  // holder copy every bar at its next quote.
  QList<KLineInfo>& bars = param_.list;
  const QList<KLineInfo>& incoming = param.list;
  if (incoming.size() - unchanged > kMaxScrolledBars + 1) {
    bars = incoming;
    return;
  }
  bars.resize(unchanged);
  bars.append(incoming.sliced(unchanged));
}

KxKLineChart::Scales KxKLineChart::scales() const {
  return {mainPainter_->range(), volPainter_->maxVolume(), indexPainter_->range()};
}

std::optional<QRegion> KxKLineChart::newestBarChange(const Before& before, const KxKLineWindow& window,
                                                     const Scales& scales) const {
  const QList<KLineInfo>& bars = param_.list;
  const int count = int(bars.size());
  if (count == 0 || before.count != count || before.decimal != param_.decimal || before.tab != param_.tab)
    return std::nullopt;
  if (window.width != window_.width || window.slot != window_.slot || window.visible != window_.visible ||
      window.first != window_.first)
    return std::nullopt;
  // Every bar but the newest the same (a bar's colour reads the close
  // before it).
  if (before.unchanged < count - 1) return std::nullopt;
  const int k = count - 1 - window_.first;  // window position of the newest bar
  if (k >= window_.visible) return QRegion();  // scrolled out of sight
  // The average lines leave out values of 0: with one before the newest
  // bar, the newest one's segment would start further left.
  const KLineInfo& previous = bars[std::max(0, count - 2)];
  if (k > 0 && (previous.ma5 == 0 || previous.ma10 == 0 || previous.ma30 == 0)) return std::nullopt;
  // The newest bar's slot and the line segments into it from the centre of
  // the slot before, with room for antialiasing and line joins; the whole of
  // a pane whose scale the newest bar moved.
  constexpr double kMargin = 3;
  const std::optional<int> left = k > 0 ? cleanEdge(window_, window_.centre(k - 1) - kMargin, -1) : 0;
  if (!left) return std::nullopt;
  // Right of the newest slot stands nothing but the axis.
  const double right = 10 + (k + 1) * window_.slot + kMargin;
  const Scales now = this->scales();
  const bool mainKept = sameRange(now.main, scales.main);
  QRegion region;
  // A pane whose scale moved is painted again whole, but for the volume and
  // index panes' first row: the base has only the bottom line of the frame
  // of the pane above there, which no quote moves. So each pane's part of
  // the clip stays within the pane, and a pane whose scale stayed keeps a
  // clip of its newest bar's column alone.
  const auto add = [&](const QRect& pane, bool kept, int rows) {
    const QRect whole = pane.top() == 0 ? pane : pane.adjusted(0, 1, 0, 0);
    region += kept ? QRectF(*left, pane.top(), right - *left, rows).toAlignedRect() & pane : whole;
  };
  add(mainPane(), mainKept, mainPane().height());
  add(volumePane(), now.volume == scales.volume, volumePane().height());
  // The index pane's dates, under its plot, stay: its column ends past the
  // plot's bottom line and the row that a line along it may smooth into.
  add(indexPane(), sameRange(now.index, scales.index), int(std::floor(indexPainter_->plotBottom())) + 2);
  return region;
}

std::optional<QRegion> KxKLineChart::scrolledBarChange(const Before& before, const KxKLineWindow& window,
                                                       const Scales& scales) const {
  const QList<KLineInfo>& bars = param_.list;
  const int count = int(bars.size());
  const int added = count - before.count;
  if (added < 1 || added > kMaxScrolledBars || before.decimal != param_.decimal || before.tab != param_.tab)
    return std::nullopt;
  if (window.width != window_.width || window.slot != window_.slot || window.visible != window_.visible ||
      window.first + added != window_.first || window_.visible < added + 2 || topPane().height() <= 0)
    return std::nullopt;
  // The picture moves by whole pixels, and every bar with it; the main
  // pane's dashed rows, of a period of 10 px, are the same after the move.
  const qreal ratio = devicePixelRatioF();
  if (ratio != std::round(ratio) || window_.slot != std::round(window_.slot) || std::fmod(window_.slot, 10) != 0)
    return std::nullopt;
  // Every bar up to the one that was the newest the same.
  if (before.unchanged < before.count - 1) return std::nullopt;
  // The new bars' average lines start at the bar before the one that was
  // the newest, unless it leaves a line out.
  const KLineInfo& kept = bars[count - 2 - added];
  if (kept.ma5 == 0 || kept.ma10 == 0 || kept.ma30 == 0) return std::nullopt;
  const Scales now = this->scales();
  const bool mainKept = sameRange(now.main, scales.main);
  const bool volumeKept = now.volume == scales.volume;
  const bool indexKept = sameRange(now.index, scales.index);
  if (!mainKept && !volumeKept && !indexKept) return std::nullopt;

  // Every edge below falls on a slot's, a whole pixel, which no bar
  // crosses (see cleanEdge()).
  constexpr double kMargin = 3;
  const int slot = qRound(window_.slot);
  const auto edge = [&](double x, int step) { return cleanEdge(window_, x, step).value_or(0); };
  const double w = window_.plotWidth();
  // From the left edge to past the first two bars: the frame's left line,
  // and the lines' first points, whose caps were joins before.
  const int leftEnd = edge(10 + 2 * slot + kMargin, 1);
  // From the segments into the bar that was the newest to the right edge:
  // it and the new bars, the frame's right line and the axis.
  const int rightStart = edge(window_.centre(window_.visible - 2 - added) - kMargin, -1);
  const int moved = slot * added;
  QRegion region;
  const auto add = [&](const QRect& pane, bool kept) {
    if (!kept) {
      region += pane;
      return;
    }
    const auto columns = [&](int left, int right) {
      region += QRect(left, pane.top(), right - left, pane.height()) & pane;
    };
    columns(0, leftEnd);
    columns(rightStart, pane.width());
    // The grid's vertical dashes stand still: where they were moved to, and
    // where they are.
    for (double x : {w / 4 + 10, w / 2 + 10, 3 * w / 4 + 10}) {
      columns(edge(x - 2, -1), edge(x + 2, 1));
      columns(edge(x - moved - 2, -1), edge(x - moved + 2, 1));
    }
  };
  add(mainPane(), mainKept);
  add(volumePane(), volumeKept);
  // The index pane's dates, of its first and last bar, under its plot.
  const QRect index = indexPane();
  add(index, indexKept);
  if (indexKept) {
    const int datesTop = index.top() + int(std::floor(options_.indexHeight)) - 20;
    region += QRect(0, datesTop, index.width(), index.bottom() + 1 - datesTop) & index;
  }
  return region;
}

KxKLineChart::Pane KxKLineChart::paneAt(QPointF position) const {
  const QPoint point = position.toPoint();
  if (mainPane().contains(point)) return Pane::Main;
  if (volumePane().contains(point)) return Pane::Volume;
  if (indexPane().contains(point)) return Pane::Index;
  return Pane::None;
}

double KxKLineChart::crossXAt(QPointF position) const {
  const double x = paneAt(position) == Pane::Main ? position.x() : position.x() - 10;
  return std::min(x, state_.chartWidth);
}

void KxKLineChart::relayout() {
  makePainters();
  baseChanged();
  trackCross();
}

void KxKLineChart::makePainters() {
  const int count = int(param_.list.size());
  state_.chartWidth = width();
  const double slot = 10 * state_.scale;
  state_.maxOffset = (count - std::floor(state_.chartWidth / slot)) * slot + 200;
  window_ = KxKLineWindow::of(width(), count, state_.scale, state_.offset);
  mainPainter_ = std::make_unique<KxKLinePainter>(param_.list, param_.decimal, options_.paddingRatio, window_,
                                                  mainPane().height(), colors_);
  volPainter_ = std::make_unique<KxKLineVolPainter>(param_.list, window_, options_.volHeight, colors_);
  indexPainter_ =
      std::make_unique<KxKLineIndexPainter>(param_.list, param_.tab, volType(), window_, options_.indexHeight, colors_);
  cross_ = crossUnderPointer();
  select();
}

std::optional<int> KxKLineChart::crossUnderPointer() const {
  return state_.showCross ? window_.crossIndex(state_.crossX) : std::nullopt;
}

void KxKLineChart::paintLayer(QPainter& painter, bool base) const {
  paintPainters(painter, base, *mainPainter_, *volPainter_, *indexPainter_, cross_);
}

QRegion KxKLineChart::overlayRegion() const { return regionOf(*mainPainter_, *volPainter_, *indexPainter_, cross_); }

void KxKLineChart::select() {
  if (!cross_) return;
  const int index = window_.first + *cross_;
  state_.selected = param_.list[index];
  state_.selectedPreClose = index > 0 ? param_.list[index - 1].close : 0;
  info_->setInfo(state_.selected, param_.decimal, state_.selectedPreClose);
}

void KxKLineChart::trackCross() {
  const std::optional<int> cross = crossUnderPointer();
  if (cross != cross_) {
    cross_ = cross;
    select();
    overlayChanged();
  }
  if (state_.showCross) {
    const int left =
        state_.crossX > state_.chartWidth / 2 ? kBoxLeft : int(state_.chartWidth) - kBoxRightMargin - info_->width();
    info_->move(left, mainPane().top() + kBoxTop);
  }
  info_->setVisible(state_.showCross);
}

void KxKLineChart::resizeEvent(QResizeEvent*) { relayout(); }

void KxKLineChart::enterEvent(QEnterEvent* event) {
  if (event->deviceType() == QInputDevice::DeviceType::TouchScreen) return;
  state_.chartWidth = width();
  state_.showCross = true;
  state_.crossX = crossXAt(event->position());
  trackCross();
}

void KxKLineChart::leaveEvent(QEvent*) {
  state_.showCross = false;
  trackCross();
}

void KxKLineChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  press_ = event->position();
  pressPane_ = paneAt(event->position());
  state_.chartWidth = width();
}

void KxKLineChart::mouseMoveEvent(QMouseEvent* event) {
  const QPointF position = event->position();
  if (press_ && (event->buttons() & Qt::LeftButton)) {
    // The fingers of a pinch move too; they do not start a drag.
    if (!state_.isDragging && !state_.isScaling &&
        std::abs(position.x() - press_->x()) >= QApplication::startDragDistance()) {
      state_.isDragging = true;
      dragX_ = position.x();
    }
    if (state_.isDragging) {
      scrollBy(position.x() - dragX_);
      dragX_ = position.x();
    }
    return;
  }
  // Hover: the cross-hair follows. Moves with a button held do not move it,
  // nor do those made from a touch screen's fingers, which never hover.
  if (event->buttons() != Qt::NoButton || fromTouch(*event)) return;
  state_.showCross = true;
  state_.crossX = crossXAt(position);
  trackCross();
}

void KxKLineChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !press_) return;
  const bool tapped = !state_.isDragging && pressPane_ == Pane::Index && paneAt(event->position()) == Pane::Index;
  press_.reset();
  state_.isDragging = false;
  if (tapped) {
    state_.volTypeIndex = (state_.volTypeIndex + 1) % int(state_.volTypes.size());
    relayout();
  }
}

void KxKLineChart::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (paneAt(event->position()) != Pane::Main || state_.isDragging || delta == 0) return;
  // Wheel up (away from the user) zooms in.
  const double step = delta > 0 ? kWheelStep : -kWheelStep;
  zoomTo(std::clamp(state_.baseScale + step, kMinScale, kMaxScale));
  state_.baseScale = state_.scale;
}

bool KxKLineChart::event(QEvent* event) {
  if (event->type() == QEvent::Gesture) return pinchGesture(static_cast<QGestureEvent*>(event));
  if (event->type() != QEvent::NativeGesture) return KxChartView::event(event);
  auto* gesture = static_cast<QNativeGestureEvent*>(event);
  switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
      pinchStarted(gesture->position());
      break;
    case Qt::ZoomNativeGesture:
      // The value is the change of the scale since the last event.
      pinchChanged(pinchFactor_ * (1 + gesture->value()));
      break;
    case Qt::EndNativeGesture:
      pinchEnded();
      break;
    default: return QWidget::event(event);
  }
  event->accept();
  return true;
}

bool KxKLineChart::pinchGesture(QGestureEvent* event) {
  auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
  if (!pinch) return KxChartView::event(event);
  switch (pinch->state()) {
    case Qt::GestureStarted:
      pinchStarted(mapFromGlobal(pinch->centerPoint()));
      pinchChanged(pinch->totalScaleFactor());
      break;
    case Qt::GestureUpdated: pinchChanged(pinch->totalScaleFactor()); break;
    case Qt::GestureFinished:
    case Qt::GestureCanceled: pinchEnded(); break;
    default: break;
  }
  event->accept(pinch);
  return true;
}

void KxKLineChart::pinchStarted(QPointF position) {
  if (const Pane pane = paneAt(position); pane == Pane::Volume || pane == Pane::Index) {
    state_.isScaling = true;
    pinchFactor_ = 1;
  }
}

void KxKLineChart::pinchChanged(double factor) {
  if (!state_.isScaling) return;
  pinchFactor_ = factor;
  if (!state_.isDragging && !state_.showCross) zoomTo(std::clamp(state_.baseScale * factor, kMinScale, kMaxScale));
}

void KxKLineChart::pinchEnded() {
  if (!state_.isScaling) return;
  state_.isScaling = false;
  state_.baseScale = state_.scale;
}

void KxKLineChart::scrollBy(double distance) {
  if (state_.isScaling) return;
  // A drag past the oldest bar keeps adding offset up to the maximum; with
  // fewer bars than fit, the maximum is below 0 and the offset stays 0.
  const double offset = std::max(0.0, std::min(state_.offset + distance, state_.maxOffset));
  if (offset == state_.offset) return;
  state_.offset = offset;
  relayout();
}

void KxKLineChart::zoomTo(double scale) {
  if (scale == state_.scale) return;
  state_.scale = scale;
  relayout();
}
