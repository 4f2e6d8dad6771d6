// What the expiry-way dialog holds: the way picked in it (-1 while nothing
// was picked: the contract's own way shows) and where the request stands.
#pragma once

struct FinanceExpireWayState {
  static constexpr int kNone = -1;
  enum class Submit { Idle, Sending, Sent };

  int partIndex = kNone;
  Submit submit = Submit::Idle;
};
