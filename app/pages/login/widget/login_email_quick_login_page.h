// Step 3 of the login screen: greets a client still signed in by e-mail by
// the masked address and signs in again with one press; offers to switch to
// another address (step 1) and to open an account.
#pragma once

#include <QWidget>

class LoginLogic;
struct LoginState;
class LoginButton;
class OutlinedButton;
class QLabel;

class TdEmailQuickLoginPage : public QWidget {
  Q_OBJECT
 public:
  explicit TdEmailQuickLoginPage(QWidget* parent = nullptr);

  QLabel* greeting() const { return greeting_; }
  LoginButton* loginButton() const { return login_; }
  OutlinedButton* changeEmailButton() const { return changeEmail_; }
  OutlinedButton* openAccountButton() const { return openAccount_; }

 private:
  void buildEmailQuickLogin();

  LoginLogic& logic_;
  LoginState& state_;
  QLabel* greeting_ = nullptr;
  LoginButton* login_ = nullptr;
  OutlinedButton* changeEmail_ = nullptr;
  OutlinedButton* openAccount_ = nullptr;
};
