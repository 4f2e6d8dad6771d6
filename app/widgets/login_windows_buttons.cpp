/*
 * Lays out the login title strip, with a self-painted close button at its right end and the drag
 * gesture installed on the strip itself. A click on the button goes straight to the platform
 * window frame, so the strip needs no signal of its own. The button reads its colours from one
 * shared table at each paint.
 */
#include "widgets/login_windows_buttons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include "common/color/fixed_colors.h"
#include "platform/window_frame.h"
#include "widgets/window_drag_gesture.h"

const CloseButtonColors& closeButtonColors() {
  // The same colours as the main window's close button.
  using C = TdFixedColors;
  // Built on the first call and kept from then on. The values follow the struct's field order:
  // icon, hovered icon, hovered face, pressed face, resting face.
  static const CloseButtonColors colors{C::of(C::kWindowIcon), C::of(C::kWindowIconHover),
                                        C::of(C::kCloseButtonHover), C::of(C::kCloseButtonHover), C::of(C::kNone)};
  return colors;
}

namespace {

class CloseButton : public QAbstractButton {
 public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("loginCloseButton"));
    setFixedSize(46, LoginWindowButtons::kHeight);
    // A click here leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, [] { platform::WindowFrame::instance().close(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const CloseButtonColors& colors = closeButtonColors();
    QPainter p(this);
    const bool hovered = underMouse();
    const bool pressed = isDown();
    // Pressed is tested before hovered, because a button held down is usually under the mouse too.
    p.fillRect(rect(), pressed ? colors.mouseDown : hovered ? colors.mouseOver : colors.normal);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hovered || pressed ? colors.iconMouseOver : colors.iconNormal, 1.2));
    // The floating-point centre of 46 x 30 is (23, 15), so the cross runs from (18, 10) to (28,
    // 20); QRect's integer centre would be (22, 14), off the middle.
    const QPointF c = QRectF(rect()).center();
    p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
    p.drawLine(c + QPointF(5, -5), c + QPointF(-5, 5));
  }
  void enterEvent(QEnterEvent* e) override {
    update();
    QAbstractButton::enterEvent(e);
  }
  void leaveEvent(QEvent* e) override {
    update();
    QAbstractButton::leaveEvent(e);
  }
};

}  // namespace

LoginWindowButtons::LoginWindowButtons(QWidget* parent) : QWidget(parent), close_(new CloseButton(this)) {
  setObjectName(QStringLiteral("loginWindowButtons"));
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The stretch takes the free width and pushes the button to the right edge.
  row->addStretch(1);
  row->addWidget(close_);
  WindowDragGesture::install(this);
}
