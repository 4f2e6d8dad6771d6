// What the removal verification holds: the user's address, the typed code,
// the card being removed (the tab's selection when the dialog opened) and
// where the removal stands.
#pragma once

#include <QString>
#include <optional>

#include "platform/text_controller.h"

struct EmailVefState {
  // One press of "提交" sends one removal: presses are taken only while Idle.
  enum class Submit { Idle, Sending, Removed };

  QString email;
  platform::TextController codeController;
  QString sendCode;
  // The id of the card to remove; none when the tab had no selection.
  std::optional<int> cardId;
  Submit submit = Submit::Idle;
};
