/*
 * Gives callers one shared finance bus, which static destruction at exit leaves alone.
 */
#include "utils/eventbus/event_finance_select_result.h"

EventBus& eventFinanceBus() {
  static EventBus* const bus = new EventBus;
  return *bus;
}
