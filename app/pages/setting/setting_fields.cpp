/*
 * Holds one shared set of typed texts and ties their wiping to the session's end.
 */
#include "pages/setting/setting_fields.h"

#include "platform/get.h"
#include "utils/session/session.h"

void SettingFields::PasswordChange::clear() {
  oldPassword.clear();
  newPassword.clear();
  repeatPassword.clear();
}

SettingFields::SettingFields() {
  // The connection is made once, here, so the Session has to be registered before the first
  // instance() call.
  if (auto* session = platform::Get::tryFind<Session>()) connect(session, &Session::ended, this, &SettingFields::clearAll);
}

SettingFields& SettingFields::instance() {
  return platform::Get::findOrPut<SettingFields>([] { return new SettingFields; });
}

void SettingFields::clearAll() {
  for (platform::TextController* field : {&email, &emailCaptcha, &phone, &phoneCaptcha, &authorizationPassword})
    field->clear();
  loginPassword.clear();
  tradePassword.clear();
}
