/*
 * Draws a clickable box and keeps the code drawing on top of it. The drawing is made a sibling of
 * the box, because a child would be clipped to the box when the code is wider. Both setCode and
 * the box's own events therefore end in placeCode, which fits position, size and visibility again.
 */
#include "pages/login/widget/login_image_captcha.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

#include "common/color/fixed_colors.h"
#include "widgets/kx_check_code.h"

TdLoginImageCaptcha::TdLoginImageCaptcha(std::function<void()> onTap, const QString& code, QWidget* parent)
    : QAbstractButton(parent), checkCode_(new KxCheckCode(code, 5, kWidth, kHeight, this)) {
  setObjectName(QStringLiteral("imageCaptcha"));
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  checkCode_->setGeometry(0, 0, kWidth, kHeight);
  setCode(code);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

// Once beside the box, the code is no child of it any more.
TdLoginImageCaptcha::~TdLoginImageCaptcha() { delete checkCode_.data(); }

KxCheckCode* TdLoginImageCaptcha::checkCode() const { return checkCode_; }

void TdLoginImageCaptcha::setCode(const QString& code) {
  code_ = code;
  checkCode_->setCode(code);
  placeCode();
}

// A sibling does not move, show or hide along with the box, so each of these events has to place
// the code again.
bool TdLoginImageCaptcha::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      placeCode();
      break;
    default:
      break;
  }
  return QAbstractButton::event(event);
}

void TdLoginImageCaptcha::placeCode() {
  QWidget* host = parentWidget();
  if (!checkCode_) return;
  if (!host) {
    // Without a parent yet, the code stays inside the box.
    checkCode_->setVisible(!code_.isEmpty());
    return;
  }
  // Done only when the host differs, because setParent also hides the widget; setVisible below
  // shows it again.
  if (checkCode_->parentWidget() != host) checkCode_->setParent(host);
  // A code 20 wider than the box starts 10 further left and overhangs by 10 on each side; a
  // narrower one gets the box's own width and position.
  const int width = qMax(kWidth, qCeil(checkCode_->layoutWidth()));
  checkCode_->setGeometry(x() + (kWidth - width) / 2, y(), width, kHeight);
  checkCode_->setVisible(isVisible() && !code_.isEmpty());
  checkCode_->raise();
}

void TdLoginImageCaptcha::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(TdLoginColors::of(TdLoginColors::kCaptchaBox));
  painter.drawRoundedRect(rect(), 2, 2);
}
