#include "kline_chart/kx_chart_view.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kline_chart/kx_chart_config.h"

KxChartView::KxChartView(double middleHeight, double bottomHeight, QWidget* parent)
    : QWidget(parent), middleHeight_(middleHeight), bottomHeight_(bottomHeight) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

QRect KxChartView::topPane() const {
  return {0, 0, width(), std::max(0, int(height() - middleHeight_ - bottomHeight_))};
}

QRect KxChartView::middlePane() const { return {0, topPane().bottom() + 1, width(), int(middleHeight_)}; }

QRect KxChartView::bottomPane() const { return {0, middlePane().bottom() + 1, width(), int(bottomHeight_)}; }

void KxChartView::paintChart(QPainter& painter) const {
  paintLayer(painter, true);
  paintLayer(painter, false);
}

void KxChartView::baseChanged() {
  baseValid_ = false;
  baseStale_ = QRegion();
  baseShift_ = 0;
  overlay_ = overlayRegion();
  update();
}

void KxChartView::baseChangedIn(const QRegion& region) {
  if (!baseValid_) {
    baseChanged();
    return;
  }
  baseStale_ += region;
  const QRegion before = overlay_;
  overlay_ = overlayRegion();
  update(region + before + overlay_);
}

void KxChartView::baseScrolled(int dx, const QRegion& region) {
  if (!baseValid_ || std::abs(baseShift_ + dx) >= width()) {
    baseChanged();
    return;
  }
  // What was stale moves with the pixels; what comes in from the side has
  // no pixels yet.
  baseShift_ += dx;
  const QRect whole = rect();
  baseStale_ = (baseStale_.translated(dx, 0) & whole) + region;
  baseStale_ += dx < 0 ? QRect(whole.right() + dx + 1, 0, -dx, height()) : QRect(0, 0, dx, height());
  overlay_ = overlayRegion();
  update();
}

void KxChartView::overlayChanged() {
  const QRegion before = overlay_;
  overlay_ = overlayRegion();
  update(before + overlay_);
}

void KxChartView::paintEvent(QPaintEvent* event) {
  if (!baseValid_) {
    const qreal ratio = devicePixelRatioF();
    // Kept while the size stays: a new picture's memory is mapped afresh,
    // which costs more than painting it.
    if (base_.size() != size() * ratio || base_.devicePixelRatio() != ratio) {
      base_ = QPixmap(size() * ratio);
      base_.setDevicePixelRatio(ratio);
    }
    base_.fill(palette().color(backgroundRole()));
    QPainter painter(&base_);
    paintLayer(painter, true);
    baseValid_ = true;
    baseStale_ = QRegion();
    baseShift_ = 0;
  } else if (!baseStale_.isEmpty()) {
    if (baseShift_ != 0) {
      const qreal ratio = base_.devicePixelRatio();
      base_.scroll(qRound(baseShift_ * ratio), 0, base_.rect());
      baseShift_ = 0;
    }
    // The same pixels as a whole new base there: the background, then
    // everything the painters draw, kept to the stale region.
    const QColor ground = palette().color(backgroundRole());
    const qreal ratio = base_.devicePixelRatio();
    QPainter painter(&base_);
    if (ratio == std::round(ratio)) {
      // Rectangle by rectangle: at a whole ratio each one covers whole
      // device pixels, and a painter clipped to it draws the bars near it
      // alone, where one clip of the whole region, whose bounds may reach
      // across the view, would have it draw every bar.
      for (const QRect& rect : baseStale_) paintBaseIn(painter, rect, ground);
    } else {
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.setClipRegion(baseStale_);
      painter.fillRect(baseStale_.boundingRect(), ground);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      paintLayer(painter, true);
    }
    baseStale_ = QRegion();
  }
  QPainter painter(this);
  KxDraw::copy(painter, base_, event->region());
  paintLayer(painter, false);
}

void KxChartView::paintBaseIn(QPainter& painter, const QRect& rect, const QColor& ground) const {
  // Filled unclipped, Qt's plain fill (one fill of the bounds clipped to a
  // region goes span by span through the clip); then the painters, clipped
  // to the rectangle, draw what reaches into it alone.
  painter.setClipping(false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect, ground);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setClipRect(rect);
  paintLayer(painter, true);
}

void KxChartView::changeEvent(QEvent* event) {
  // The base is laid on the palette's background; the legends are translated.
  if (event->type() == QEvent::PaletteChange) {
    baseValid_ = false;
    update();
  }
  if (event->type() == QEvent::LanguageChange) update(overlay_);
  QWidget::changeEvent(event);
}
