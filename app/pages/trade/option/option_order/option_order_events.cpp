/*
 * Puts eventPopBus behind three plain functions, so a caller can announce a result without
 * reaching the bus or building the event struct itself.
 */
#include "pages/trade/option/option_order/option_order_events.h"

#include "utils/eventbus/event_pop_select_result.h"

namespace OptionOrderEvents {

void fire(EventOptionOrderSubmitted::Kind kind) { eventPopBus().fire(EventOptionOrderSubmitted{kind}); }

void fireAgreementAttached() { eventPopBus().fire(EventOptionAgreementAttached{}); }

void fireExerciseRevoked() { eventPopBus().fire(EventOptionExerciseRevoked{}); }

}  // namespace OptionOrderEvents
