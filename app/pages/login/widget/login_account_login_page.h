// Step 2 of the login screen: the trading account (filled in, read-only), the
// trading password, the image code, the box that authorises automatic
// trading-account login with the forgotten-password link, and the login
// button. The box starts unticked on every entry to the step.
#pragma once

#include <QWidget>

class LoginLogic;
struct LoginState;
class LoginButton;
class QAbstractButton;
class TdLoginTextField;
class TdLoginImageCaptcha;

class TdAccountLoginPage : public QWidget {
  Q_OBJECT
 public:
  explicit TdAccountLoginPage(QWidget* parent = nullptr);

  bool isAuthorized() const { return isAuthorized_; }
  TdLoginTextField* accountField() const { return accountField_; }
  TdLoginTextField* passwordField() const { return passwordField_; }
  TdLoginTextField* imageCaptchaField() const { return imageField_; }
  TdLoginImageCaptcha* imageCaptchaBox() const { return imageBox_; }
  QAbstractButton* authorizeBox() const { return authorize_; }
  LoginButton* loginButton() const { return login_; }

 private:
  void buildAccountLogin();

  LoginLogic& logic_;
  LoginState& state_;
  bool isAuthorized_ = false;
  TdLoginTextField* accountField_ = nullptr;
  TdLoginTextField* passwordField_ = nullptr;
  TdLoginTextField* imageField_ = nullptr;
  TdLoginImageCaptcha* imageBox_ = nullptr;
  QAbstractButton* authorize_ = nullptr;
  LoginButton* login_ = nullptr;
};
