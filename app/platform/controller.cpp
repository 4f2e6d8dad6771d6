#include "platform/controller.h"

namespace platform {

Controller::Controller(QObject* parent) : QObject(parent) {}
Controller::~Controller() = default;

void Controller::update(const QStringList& ids) { emit updated(ids); }

QMetaObject::Connection Controller::watch(QObject* context, const QStringList& ids,
                                          std::function<void()> rebuild) {
  return connect(this, &Controller::updated, context, [ids, rebuild = std::move(rebuild)](const QStringList& changed) {
    // A general update reaches the watchers of no identifier; a named one
    // reaches the watchers of one of its names.
    if (changed.isEmpty() != ids.isEmpty()) return;
    if (changed.isEmpty()) {
      rebuild();
      return;
    }
    for (const auto& id : changed) {
      if (ids.contains(id)) {
        rebuild();
        return;
      }
    }
  });
}

}  // namespace platform
