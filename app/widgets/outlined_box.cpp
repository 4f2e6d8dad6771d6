/*
 * Draws an outline just inside a fixed-size widget and turns a left press into a signal.
 */
#include "widgets/outlined_box.h"

#include <QMouseEvent>
#include <QPainter>

OutlinedBox::OutlinedBox(QSize size, QColor outline, qreal radius, QWidget* parent)
    : QWidget(parent), outline_(std::move(outline)), radius_(radius) {
  setFixedSize(size);
}

void OutlinedBox::setOutline(const QColor& outline) {
  if (outline == outline_) return;
  outline_ = outline;
  update();
}

void OutlinedBox::paintEvent(QPaintEvent*) {
  if (outline_.alpha() == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(outline_, 1));
  painter.setBrush(Qt::NoBrush);
  // A 1-wide pen straddles its path, so the half-pixel inset keeps the stroke whole: on a width of
  // 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

void OutlinedBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  event->accept();
  emit pressed();
}
