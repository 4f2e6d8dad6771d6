// The controller of the forgotten-login-password dialog: the four typed
// texts (address, mailed code, new password twice) and the reset request.
//
// Registered by its dialog and removed when the dialog closes, so every
// opening starts afresh: the address of the last remembered sign-in, the
// other fields empty. The passwords travel as typed: the server sets the new
// password from them.
#pragma once

#include <functional>

#include "platform/controller.h"
#include "platform/text_controller.h"

class ForgetLoginPwdLogic : public platform::Controller {
  Q_OBJECT
 public:
  platform::TextController emailController;
  platform::TextController captchaController;
  platform::TextController newPwdController;
  platform::TextController confirmPwdController;

  // Runs after a successful reset (the dialog closes).
  std::function<void()> onReset;

  // Fills the address with the remembered one.
  void onInit() override;

  // Checks, in order, that the address, the code, the new password and its
  // repetition are filled and that the two passwords are equal (the first
  // failed check is a toast), then asks for the reset. Success: the toast
  // "密码设置成功" and onReset; failure: the server's message, every field
  // as typed.
  void forgetPassword();
};
