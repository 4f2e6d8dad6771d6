// The typed texts that the settings dialogs keep between openings: the new
// address and its code, the new phone number and its code, the trading
// password of the automatic-login authorisation and the three passwords of
// each password change. A dialog that is closed by its icon or succeeds
// clears its own; what a failed attempt left typed stays for the next try.
//
// No typed password or code outlives the session: when the session ends, in
// whatever way, every one of them is wiped. Found through the locator
// (instance()), created on first use.
#pragma once

#include <QObject>

#include "platform/text_controller.h"

class SettingFields : public QObject {
  Q_OBJECT
 public:
  // The three texts of a password change.
  struct PasswordChange {
    platform::TextController oldPassword;
    platform::TextController newPassword;
    platform::TextController repeatPassword;
    void clear();
  };

  SettingFields();

  static SettingFields& instance();

  platform::TextController email;
  platform::TextController emailCaptcha;
  platform::TextController phone;
  platform::TextController phoneCaptcha;
  platform::TextController authorizationPassword;
  PasswordChange loginPassword;
  PasswordChange tradePassword;

  // Empties every text above.
  void clearAll();
};
