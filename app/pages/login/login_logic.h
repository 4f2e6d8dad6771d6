// The login screen's controller: restores the remembered mode and account,
// checks for a newer version, runs the three steps' logins (e-mail by mailed
// code or password, trading account, quick e-mail login), draws the image
// codes, and takes the screen back to its first step when the session is
// ended from outside (EventLoginOutRefresh).
//
// Lives as long as the login page: registered by LoginPage, removed with the
// page's route. Server replies are bound to the controller, so a reply that
// comes back after the screen has gone calls nothing, except the two that
// outlive the screen on purpose (the authorisation of automatic login and its
// user-row update), which are bound to the application.
//
// Secrets: the login and trading passwords are digested (MD5) at the moment
// a request is built and never kept, logged or stored; the typed passwords
// and the mailed code are wiped when the screen closes and on a forced logout.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "pages/login/login_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class QWidget;
struct AccountLoginInfo;
struct RespEmailLogin;

class LoginLogic : public platform::Controller {
  Q_OBJECT
 public:
  LoginLogic();
  ~LoginLogic() override;

  LoginState& state() { return state_; }

  void onInit() override;
  void onClose() override;

  // Restores the mode, the e-mail field's text and the step from the
  // preferences; draws the step-1 image code unless the quick login shows,
  // which it does only while a session token is kept.
  void initValue();
  // Asks the server for a newer version and offers it (LoginOffers).
  void getVersionData();
  // Switches step 1 between the code and the password mode.
  void changeLoginType();
  // Ticks or unticks the remember box and stores it at once.
  void rememberAccount(bool value);
  void passwordSee();
  void accountPasswordSee();

  // A new four-character image code: "a"-"z" and "0"-"8".
  static QString getImageCaptcha();
  void changeImageCaptcha();
  void changeAccountImageCaptcha();

  // Asks the server to mail a code to `email`, which must look like an
  // address; the outcome shows as a toast.
  void getEmailCaptcha(const QString& email);
  // The sign-in of step 1.
  void emailLogin();
  // The login of step 2; with `isAuthorized` it also authorises automatic
  // trading-account login with the same trading password.
  void accountLogin(bool isAuthorized = false);
  // Leaves step 3 for step 1.
  void changeEmail();
  // The quick login of step 3.
  void getUserInfo();

  // The online account-opening page that "极速开户" opens (LoginOffers).
  static QString openAccountUrl();
  // Opens the online account-opening page in the system browser.
  static void openAccount();

  // The forgotten login-password and trading-password dialogs, built by
  // their own screens and registered under these names with the dialog
  // factories; opened as dialogs that a click beside does not close.
  static inline const QString kForgetLoginPasswordDialog = QStringLiteral("forgetLoginPassword");
  static inline const QString kForgetTradePasswordDialog = QStringLiteral("forgetTradePassword");
  static void openForgetLoginPassword();
  static void openForgetTradePassword();

  // The client's own sign-out (the settings dialog's logout): the session
  // ends for good, so the next start asks for the full sign-in, and the shell
  // goes back to the login screen. Closing the window is not a sign-out and
  // keeps the quick login.
  static void signOut();

 private:
  void onEmailFocusChanged(bool focused);
  void onLogoutRefresh();
  void onEmailLoginSuccess(const RespEmailLogin& reply);
  // What follows every successful trading-account login. `authorizationPwd`
  // is the MD5 of the trading password when automatic login is to be
  // authorised as well.
  void completeAccountLogin(const AccountLoginInfo& info, std::optional<QString> authorizationPwd);
  static void _loginAuthorization(const QString& tradingPasswordMd5);
  void enterAccountStep();
  // Step 3 (quick login) when a session token is kept, else step 1.
  void chooseFirstStep();
  static void connectSockets();
  static void toMain();
  static void toast(const QString& text);

  LoginState state_;
  Subscription streamLogout;
};
