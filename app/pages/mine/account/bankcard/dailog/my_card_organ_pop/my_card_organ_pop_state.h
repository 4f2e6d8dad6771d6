// What the institutional bank-account dialog holds: the six typed values
// (empty when adding, the selected account's when changing) and the id of
// the account being changed.
#pragma once

#include <optional>

#include "platform/text_controller.h"

struct MyCardOrganPopState {
  platform::TextController bankAccountVC;  // the account name
  platform::TextController bankNumberVC;   // the account number
  platform::TextController bankNameVC;
  platform::TextController swiftCodeVC;
  platform::TextController routeVC;  // the remittance route number
  platform::TextController bankAddressVC;
  // Set when the dialog opened to change an account: its id.
  std::optional<int> cardId;
};
