// The controller of the forgotten-trading-password dialog: the mailed code,
// the new trading password twice, and the signed-in user's address (full and
// masked) and stock trading account as the sign-in stored them.
//
// Registered by its dialog and removed when the dialog closes. The code goes
// to the stored address, never to one the user types; the passwords travel
// as typed.
#pragma once

#include <functional>

#include "platform/controller.h"
#include "platform/rx.h"
#include "platform/text_controller.h"

class ForgetTradePwdLogic : public platform::Controller {
  Q_OBJECT
 public:
  platform::TextController captchaController;
  platform::TextController newPwdController;
  platform::TextController confirmPwdController;
  platform::Rx<QString> account;
  platform::Rx<QString> mailNo;
  platform::Rx<QString> mail;

  // Runs after a successful reset (the dialog closes).
  std::function<void()> onReset;

  void onInit() override { initValue(); }
  // Reads the address from the user row and the account from the stock
  // trading-account row; what the database lacks stays empty.
  void initValue();

  // Checks the code, the new password, its repetition and their equality,
  // in that order, then asks for the reset with the stored address and
  // account. Success: "密码设置成功" and onReset; failure: the server's
  // message, every field as typed.
  void forgetAccountPassword();
};
