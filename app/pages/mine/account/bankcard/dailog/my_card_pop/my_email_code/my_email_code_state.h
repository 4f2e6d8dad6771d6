// What the e-mail code dialog of a card save holds: the user's address (and
// its masked form), the typed code, the send-code countdown and where the
// save stands.
#pragma once

#include <QString>

#include "platform/text_controller.h"

struct MyEmailCodeState {
  // One press of "提交" sends one save: presses are taken only while Idle.
  enum class Submit { Idle, Sending, Saved };

  QString email;
  platform::TextController codeController;
  QString sendCode;
  QString showEmail;
  bool isModify = false;
  Submit submit = Submit::Idle;
};
