/*
 * Supplies the main bus and clones key events into shared ownership, freed with the last holder.
 */
#include "utils/eventbus/eventbus_util.h"

#include <QKeyEvent>

EventBus& eventbus() {
  static EventBus* const bus = new EventBus;
  return *bus;
}

EventKeyBoard EventKeyBoard::copyOf(const QKeyEvent& key) {
  return EventKeyBoard{std::shared_ptr<const QKeyEvent>(key.clone())};
}
