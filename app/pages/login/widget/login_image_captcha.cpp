#include "pages/login/widget/login_image_captcha.h"

#include <QPainter>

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

void TdLoginImageCaptcha::setCode(const QString& code) {
  code_ = code;
  checkCode_->setCode(code);
  checkCode_->setVisible(!code.isEmpty());
}

void TdLoginImageCaptcha::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(TdLoginColors::of(TdLoginColors::kCaptchaBox));
  painter.drawRoundedRect(rect(), 2, 2);
}
