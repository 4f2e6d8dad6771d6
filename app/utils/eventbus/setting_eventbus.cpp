/*
 * Returns one shared bus, never deleted, so code running at exit can still use it.
 */
#include "utils/eventbus/setting_eventbus.h"

EventBus& settingEventBus() {
  static EventBus* const bus = new EventBus;
  return *bus;
}
