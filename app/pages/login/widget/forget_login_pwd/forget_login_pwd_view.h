// The forgotten-login-password dialog, 360 x 300 under the title
// "重置登录密码": the address, the mailed code with its code button, the new
// password twice and "确认修改". Opened over the login screen, not closed by
// a click beside it; it signs nobody in and leaves the login screen as it was.
//
// Creating it registers a ForgetLoginPwdLogic; closing it (by its icon or
// after a successful reset) removes that controller with it.
#pragma once

#include <QPointer>

#include "pages/login/widget/forget_login_pwd/forget_login_pwd_logic.h"
#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QAbstractButton;
class QLineEdit;
class EmailCaptchaControl;

class ForgetLoginPwdPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 300;

  explicit ForgetLoginPwdPage(QWidget* parent = nullptr);
  ~ForgetLoginPwdPage() override;

  ForgetLoginPwdLogic* logic() const { return logic_; }
  QLineEdit* emailField() const { return email_; }
  QLineEdit* captchaField() const { return captcha_; }
  QLineEdit* newPasswordField() const { return newPwd_; }
  QLineEdit* confirmPasswordField() const { return confirmPwd_; }
  EmailCaptchaControl* captchaButton() const { return captchaButton_; }
  QAbstractButton* confirmButton() const { return confirm_; }
  QAbstractButton* closeButton() const;

 private:
  QPointer<ForgetLoginPwdLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  QLineEdit* email_;
  QLineEdit* captcha_;
  QLineEdit* newPwd_;
  QLineEdit* confirmPwd_;
  EmailCaptchaControl* captchaButton_;
  QAbstractButton* confirm_;
};
