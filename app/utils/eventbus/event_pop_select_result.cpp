/*
 * Gives callers one shared pick-list bus, built on the first call.
 */
#include "utils/eventbus/event_pop_select_result.h"

EventBus& eventPopBus() {
  static EventBus* const bus = new EventBus;
  return *bus;
}
