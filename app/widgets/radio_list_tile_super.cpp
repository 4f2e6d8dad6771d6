#include "widgets/radio_list_tile_super.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/config/app_theme.h"

namespace {
// The circle of the radio and the dot of the chosen one.
constexpr qreal kRingRadius = 8;
constexpr qreal kRingWidth = 2;
constexpr qreal kDotRadius = 4.5;
}  // namespace

RadioListTileBase::RadioListTileBase(QString title, Options options, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), options_(options) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void RadioListTileBase::setTitle(const QString& title) {
  title_ = title;
  updateGeometry();
  update();
}

QRect RadioListTileBase::radioRect() const {
  const int top = (height() - kRadioBox) / 2;
  if (options_.radioPlacement == Placement::Trailing) {
    return {qMin(width() - kRadioBox, fontMetrics().horizontalAdvance(title_)), top, kRadioBox, kRadioBox};
  }
  return {0, top, kRadioBox, kRadioBox};
}

QRect RadioListTileBase::titleRect() const {
  const int textWidth = fontMetrics().horizontalAdvance(title_);
  const int left = options_.radioPlacement == Placement::Leading ? kRadioBox : 0;
  return {left, 0, qMin(textWidth, qMax(0, width() - kRadioBox)), height()};
}

QSize RadioListTileBase::sizeHint() const {
  return {kRadioBox + fontMetrics().horizontalAdvance(title_), qMax(kRadioBox, fontMetrics().height())};
}

void RadioListTileBase::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool chosen = isChosen();
  const QPointF centre = QRectF(radioRect()).center();
  painter.setPen(QPen(chosen ? options_.activeColor : AppTheme::uncheckedControl(), kRingWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, kRingRadius - kRingWidth / 2, kRingRadius - kRingWidth / 2);
  if (chosen) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(options_.activeColor);
    painter.drawEllipse(centre, kDotRadius, kDotRadius);
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter, title_);
}

void RadioListTileBase::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void RadioListTileBase::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (tap) tapped();
}
