// The values of the login screen, shared by its three steps: the mode and
// step shown, the enabled states of the two login buttons, the two image
// codes, the button descriptors and the texts typed into the fields.
//
// The typed texts live in text controllers owned by the state (no widget), so
// a step page that is rebuilt (on a mode switch, on a step change) shows what
// was typed, and the controller reads them without a field.
// The secret ones (login password, mailed code, trading password) are wiped
// when the state goes and when the session is ended from outside (see
// clearSecrets()); they are never written anywhere.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/focus_node.h"
#include "platform/rx.h"
#include "platform/text_controller.h"
#include "services/bean/btn_info.h"

// The text of one field, held apart from the field that shows it.
using TextController = platform::TextController;
// Whether every field of a group is filled (enables a login button).
using TextFieldChange = platform::TextFillWatcher;

using FocusNode = platform::FocusNode;

struct LoginState {
  // Mode of step 1.
  static constexpr int kByCode = 1;
  static constexpr int kByPassword = 2;
  // Steps.
  static constexpr int kEmailStep = 1;
  static constexpr int kAccountStep = 2;
  static constexpr int kQuickStep = 3;

  LoginState();
  ~LoginState();
  LoginState(const LoginState&) = delete;
  LoginState& operator=(const LoginState&) = delete;

  platform::Rx<int> loginType{kByCode};
  platform::Rx<bool> rememberAccount{false};
  platform::Rx<int> loginStep{kEmailStep};
  platform::Rx<bool> emailLoginEnabled{false};
  platform::Rx<bool> accountLoginEnabled{false};
  platform::Rx<bool> emailFormatError{false};
  platform::Rx<QString> quickLoginEmail;
  platform::Rx<QString> imageCaptcha;
  platform::Rx<QString> accountImageCaptcha;

  BtnInfo openAccountBtn;
  BtnInfo captchaLoginBtn;
  BtnInfo passwordLoginBtn;
  // The mode-switch button shows the mode not in use.
  BtnInfo changeLoginBtn;
  BtnInfo forgetPasswordBtn;

  // Step 1: e-mail (code mode) or account or e-mail (password mode), the
  // typed image code, the mailed code, the login password.
  std::unique_ptr<TextController> emailController;
  std::unique_ptr<TextController> imageCaptchaController;
  std::unique_ptr<TextController> emailCaptchaController;
  std::unique_ptr<TextController> passwordController;
  // Step 2: the trading account (filled by the controller), the trading
  // password, the typed image code.
  std::unique_ptr<TextController> accountController;
  std::unique_ptr<TextController> accountPwdController;
  std::unique_ptr<TextController> accountCaptchaController;

  // Fill watchers of the two modes of step 1 and of step 2; the controller
  // gives them their callbacks (LoginLogic::onInit).
  std::unique_ptr<TextFieldChange> passwordLoginChange;
  std::unique_ptr<TextFieldChange> captchaLoginChange;
  std::unique_ptr<TextFieldChange> accountLoginChange;

  FocusNode emailFocusNode;
  platform::Rx<bool> emailHasFocus{false};
  platform::Rx<bool> passwordObscured{true};
  platform::Rx<bool> accountPasswordObscured{true};

  // Empties the login password, the mailed code and the trading password.
  void clearSecrets();
};
