#include "kline_chart/kx_k_line_chart.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The box stands this far below the main pane's top, 10 px from the left
// edge or clear of the price axis at the right.
constexpr int kBoxTop = 30;
constexpr int kBoxLeft = 10;
constexpr int kBoxRightMargin = 60;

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

void KxKLineChart::setParam(KLineChartParamInfo param) {
  param_ = std::move(param);
  relayout();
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
  baseChanged();
  trackCross();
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
