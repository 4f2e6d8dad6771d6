// Told on the pick-list bus (eventPopBus) after an option order dialog's
// request was accepted, so the list it came from reloads: the enquiry list
// after an open order, the positions after an exercise, the option order
// list after a change.
#pragma once

struct EventOptionOrderSubmitted {
  enum Kind { kOpened, kExercised, kOpenChanged, kExerciseChanged };
  Kind kind;
};

namespace OptionOrderEvents {

void fire(EventOptionOrderSubmitted::Kind kind);

}  // namespace OptionOrderEvents
