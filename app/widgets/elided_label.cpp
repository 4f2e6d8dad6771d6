#include "widgets/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "platform/house_text.h"

ElidedLabel::ElidedLabel(QWidget* parent) : PlainLabel(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& whole) {
  // Measured at every layout and elided at every resize: no more of it is
  // kept than its tool tip shows.
  const QString text = platform::HouseText::toolTip(whole);
  if (text == full_ && !text.isEmpty()) return;
  full_ = text;
  updateGeometry();
  elide();
}

QSize ElidedLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  const QFontMetrics metrics = fontMetrics();
  // The text's exact width, rounded up: the whole pixels of the rounded
  // advance may fall short of it, and the text would be cut given them.
  const int whole = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(full_)));
  return {whole + margins.left() + margins.right(), metrics.height() + margins.top() + margins.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
  const QMargins margins = contentsMargins();
  const QFontMetrics metrics = fontMetrics();
  const QString shortest = full_.left(1) + QChar(0x2026);
  const int width = std::min(metrics.horizontalAdvance(full_), metrics.horizontalAdvance(shortest));
  return {width + margins.left() + margins.right(), metrics.height() + margins.top() + margins.bottom()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateGeometry();
    elide();
  }
}

void ElidedLabel::elide() {
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width());
  setToolTip(shown == full_ ? QString() : platform::plainToolTip(full_));
  if (shown != text()) QLabel::setText(shown);
}
