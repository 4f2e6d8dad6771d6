// Step 1 of the login screen: sign-in with an e-mail address and a mailed
// code (mode 1) or the login password (mode 2), the image code, the remember
// box (mode 2), the login button, the new-user tip (mode 1) and the row of
// open-account, mode-switch and forgotten-password buttons.
//
// The page holds nothing of its own: it shows the registered LoginLogic's
// state and follows it.
#pragma once

#include <QWidget>

class LoginLogic;
struct LoginState;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class LoginButton;
class TdLoginTextField;
class TdLoginImageCaptcha;
class TdClickImageTopTitleBtn;

class TdEmailLoginPage : public QWidget {
  Q_OBJECT
 public:
  explicit TdEmailLoginPage(QWidget* parent = nullptr);

  TdLoginTextField* emailField() const { return emailField_; }
  // The mailed-code field (mode 1) or the password field (mode 2).
  TdLoginTextField* secondField() const { return secondField_; }
  TdLoginTextField* imageCaptchaField() const { return imageField_; }
  TdLoginImageCaptcha* imageCaptchaBox() const { return imageBox_; }
  QCheckBox* rememberBox() const { return remember_; }
  LoginButton* loginButton() const { return login_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* tipLabel() const { return tip_; }
  TdClickImageTopTitleBtn* changeLoginButton() const { return changeLogin_; }

 private:
  void buildEmailLogin();
  void rebuildModeParts();
  void followMode();

  LoginLogic& logic_;
  LoginState& state_;
  QLabel* title_ = nullptr;
  TdLoginTextField* emailField_ = nullptr;
  QWidget* secondSlot_ = nullptr;
  TdLoginTextField* secondField_ = nullptr;
  TdLoginTextField* imageField_ = nullptr;
  TdLoginImageCaptcha* imageBox_ = nullptr;
  QWidget* rememberSlot_ = nullptr;
  QCheckBox* remember_ = nullptr;
  LoginButton* login_ = nullptr;
  QLabel* tip_ = nullptr;
  QWidget* buttonsRow_ = nullptr;
  TdClickImageTopTitleBtn* changeLogin_ = nullptr;
};
