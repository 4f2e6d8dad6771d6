// The checks the password forms run before they send anything (the two
// forgotten-password dialogs, the two password changes): every required
// field is filled, in the form's order, and the new password equals its
// repetition exactly. The first check that fails shows its toast. Lengths
// and characters are the server's to judge.
#pragma once

#include <initializer_list>

namespace platform {
class TextController;
}

namespace PasswordChecks {

struct Required {
  const platform::TextController& field;
  // The toast's translation key when the field is empty.
  const char* emptyKey;
};

bool passed(std::initializer_list<Required> required, const platform::TextController& password,
            const platform::TextController& repeat);

}  // namespace PasswordChecks
