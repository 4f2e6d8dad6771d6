// Told on the pick-list bus (eventPopBus) after an option order dialog's
// request was accepted, so the lists it shows in reload: the enquiry list
// after an open order, the positions after an exercise, and the option
// order list after any of the four.
#pragma once

struct EventOptionOrderSubmitted {
  enum Kind { kOpened, kExercised, kOpenChanged, kExerciseChanged };
  Kind kind;
};

// Told on the same bus after the contract detail dialog attached a signed
// agreement to a contract, so the positions reload.
struct EventOptionAgreementAttached {};

// Told on the same bus after the order list's revoke of an exercise order
// was accepted: the contract it held under review is in force again, so the
// positions reload.
struct EventOptionExerciseRevoked {};

namespace OptionOrderEvents {

void fire(EventOptionOrderSubmitted::Kind kind);
void fireAgreementAttached();
void fireExerciseRevoked();

}  // namespace OptionOrderEvents
