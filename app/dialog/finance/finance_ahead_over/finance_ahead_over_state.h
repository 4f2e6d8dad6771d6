// What the signing dialog of an early termination holds: whether the client
// ticked that the letter was read and that the funds go out afterwards, and
// where the confirmation stands.
#pragma once

struct FinanceAheadOverState {
  // One press sends one confirmation: "同意并确认" takes presses only while
  // Idle.
  enum class Submit { Idle, Sending, Sent };

  bool isRead = false;
  bool isWithdraw = false;
  Submit submit = Submit::Idle;
};
