// The controls that ask for a code by e-mail and then count down 60 seconds:
// "获取验证码", on a tap "60s", "59s" … "1s", then "重新获取". A tap while the
// countdown runs does nothing; a tap with an address that does not look like
// one shows "请输入正确的邮箱格式" and starts nothing. The countdown starts
// before the server has answered and runs to its end whatever it answers; it
// belongs to the control, so a new control can send at once.
//
// Two looks share the behaviour: the link of the sign-in step (this file) and
// the outlined button of the forgotten-password dialogs
// (login_email_captcha2.h). Both are called LoginEmailCaptcha, each in the
// namespace of its look.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "pages/login/login_state.h"

// The behaviour both looks share.
class EmailCaptchaControl : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kSeconds = 60;

  // The label now: "获取验证码", "60s" … "1s" or "重新获取" (translated).
  QString label() const { return label_; }
  bool canSend() const { return canSend_; }
  int secondsLeft() const { return seconds_; }

 protected:
  // `email` answers the address at the moment of the tap.
  EmailCaptchaControl(std::function<QString()> email, std::function<void()> callback, QWidget* parent);
  void changeEvent(QEvent* event) override;

 private:
  enum class Phase { Idle, Counting, Again };
  void onTap();
  void _startTimer();
  void _cancelTimer();
  void tick();
  void setLabel();

  std::function<QString()> email_;
  std::function<void()> callback_;
  bool canSend_ = true;
  int seconds_ = 0;
  Phase phase_ = Phase::Idle;
  QTimer* timer_ = nullptr;
  QString label_;
};

namespace login_link {

// The link-style control of the sign-in step: the label alone, 14 px, in the
// link colour; the address is the e-mail field's text.
class LoginEmailCaptcha : public EmailCaptchaControl {
  Q_OBJECT
 public:
  LoginEmailCaptcha(TextController* emailController, std::function<void()> callback, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace login_link
