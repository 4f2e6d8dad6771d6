/*
 * Draws the outlined look of the mailed-code control and chooses where its address comes from.
 */
#include "pages/login/widget/login_email_captcha2.h"

#include <QLineEdit>
#include <QPainter>

#include "common/color/fixed_colors.h"
#include "widgets/td_fonts.h"

namespace login_button {

// Whether a controller was given is fixed here: if it is destroyed later, the address becomes
// empty and does not fall back to `email`.
LoginEmailCaptcha::LoginEmailCaptcha(std::function<void()> callback, TextController* controller,
                                     const QString& email, QWidget* parent)
    : EmailCaptchaControl([controller = QPointer<TextController>(controller), hasController = controller != nullptr,
                           email] { return hasController ? (controller ? controller->text() : QString()) : email; },
                          std::move(callback), parent) {
  setObjectName(QStringLiteral("emailCaptchaButton"));
  setFont(TdFonts::font(14));
  setFixedSize(80, 26);
}

void LoginEmailCaptcha::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor blue = TdLoginColors::of(TdLoginColors::kCodeButton);
  painter.setPen(QPen(blue, 1));
  // The half-pixel inset puts the 1-wide pen on whole pixels: on 80 x 26 the path runs from 0.5 to
  // 79.5 and 0.5 to 25.5, so no edge is clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  painter.drawText(rect(), Qt::AlignCenter, label());
}

}  // namespace login_button
