/*
 * Draws the window buttons with QPainter and keeps no record of the mouse state. paintEvent() asks
 * currentBackground() and currentIcon(), which read isDown() and underMouse() at that moment and
 * pick from one of two shared colour sets. The other handlers therefore only have to call update()
 * when the mouse state or the window's maximised state changes. The window is followed through an
 * event filter that is installed when the button is shown.
 */
#include "pages/main/widget/window_control_button.h"

#include <QEvent>
#include <QPainter>

#include "common/color/fixed_colors.h"

const WindowButtonColors& WindowButtonColors::buttonColors() {
  using C = TdFixedColors;
  // Built on first use and kept until the program ends, so the returned reference stays valid. The
  // values follow the field order of WindowButtonColors: three glyph colours, then three
  // backgrounds, each as normal, under the mouse, pressed.
  static const WindowButtonColors colors{C::of(C::kWindowIcon),         C::of(C::kWindowIcon),
                                         C::of(C::kWindowIcon),         C::of(C::kNone),
                                         C::of(C::kWindowButtonHover), C::of(C::kWindowButtonHover)};
  return colors;
}

const WindowButtonColors& WindowButtonColors::closeButtonColors() {
  using C = TdFixedColors;
  static const WindowButtonColors colors{C::of(C::kWindowIcon),        C::of(C::kWindowIconHover),
                                         C::of(C::kWindowIconPressed), C::of(C::kNone),
                                         C::of(C::kCloseButtonHover),  C::of(C::kCloseButtonHover)};
  return colors;
}

WindowControlButton::WindowControlButton(Kind kind, int height, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
  setFixedSize(kWidth, height);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    // Calling an empty std::function throws, so a button made without an action ignores the click.
    if (action) action();
  });
  connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

const WindowButtonColors& WindowControlButton::colors() const {
  return kind_ == Kind::Close ? WindowButtonColors::closeButtonColors() : WindowButtonColors::buttonColors();
}

QColor WindowControlButton::currentBackground() const {
  // Pressed is tested first because a pressed button is normally under the mouse as well.
  if (isDown()) return colors().mouseDown;
  return underMouse() ? colors().mouseOver : colors().normal;
}

QColor WindowControlButton::currentIcon() const {
  if (isDown()) return colors().iconMouseDown;
  return underMouse() ? colors().iconMouseOver : colors().iconNormal;
}

void WindowControlButton::enterEvent(QEnterEvent* event) {
  update();
  QAbstractButton::enterEvent(event);
}

void WindowControlButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}

void WindowControlButton::showEvent(QShowEvent* event) {
  // The maximise glyph shows whether a click maximises or restores.
  if (kind_ == Kind::Maximize && window() != watchedWindow_) {
    // The button can have moved to another window since it was last shown, and the QPointer is
    // null if the old window is gone.
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
  }
  QAbstractButton::showEvent(event);
}

bool WindowControlButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange) update();
  return QAbstractButton::eventFilter(watched, event);
}

void WindowControlButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), currentBackground());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(currentIcon(), 1.0));
  painter.setBrush(Qt::NoBrush);
  // The glyphs are offsets from the centre. In a button 44 wide and 38 high the centre is (22,
  // 19), so the minimise line runs from x 17 to 27 at y 19.5, where a 1 px pen fills exactly one
  // pixel row.
  const QPointF c = QRectF(rect()).center();
  switch (kind_) {
    case Kind::Minimize:
      painter.drawLine(c + QPointF(-5, 0.5), c + QPointF(5, 0.5));
      break;
    case Kind::Maximize:
      if (window()->isMaximized()) {
        painter.drawRect(QRectF(c.x() - 5, c.y() - 3, 8, 8));
        painter.drawPolyline(QPolygonF{c + QPointF(-3, -3), c + QPointF(-3, -5), c + QPointF(5, -5),
                                       c + QPointF(5, 3), c + QPointF(3, 3)});
      } else {
        painter.drawRect(QRectF(c.x() - 5, c.y() - 5, 10, 10));
      }
      break;
    case Kind::Close:
      painter.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
      painter.drawLine(c + QPointF(5, -5), c + QPointF(-5, 5));
      break;
  }
}
