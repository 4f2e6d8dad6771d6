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
  } else if (!baseStale_.isEmpty()) {
    // The same pixels as a whole new base there: the background, then
    // everything the painters draw, kept to the stale region.
    QPainter painter(&base_);
    const QColor ground = palette().color(backgroundRole());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal ratio = base_.devicePixelRatio();
    if (ratio == std::round(ratio)) {
      // Each rectangle filled unclipped takes Qt's plain fill; one fill of
      // the bounds clipped to the region goes span by span through the
      // clip. At a whole ratio both cover the same device pixels.
      for (const QRect& rect : baseStale_) painter.fillRect(rect, ground);
      painter.setClipRegion(baseStale_);
    } else {
      painter.setClipRegion(baseStale_);
      painter.fillRect(baseStale_.boundingRect(), ground);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintLayer(painter, true);
    baseStale_ = QRegion();
  }
  QPainter painter(this);
  KxDraw::copy(painter, base_, event->region());
  paintLayer(painter, false);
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
