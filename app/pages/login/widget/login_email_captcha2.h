// The button-style mailed-code control of the forgotten-password dialogs: an
// outlined button 80 x 26 with corner radius 2, border and 14 px label in
// blue. Behaviour: login_email_captcha.h.
#pragma once

#include "pages/login/widget/login_email_captcha.h"

namespace login_button {

class LoginEmailCaptcha : public EmailCaptchaControl {
  Q_OBJECT
 public:
  // The address is the controller's text when a controller is given, else
  // the fixed `email`.
  LoginEmailCaptcha(std::function<void()> callback, TextController* controller = nullptr,
                    const QString& email = QString(), QWidget* parent = nullptr);

  QSize sizeHint() const override { return {80, 26}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace login_button
