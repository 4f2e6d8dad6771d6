// Dialogs that one screen opens and another part of the terminal builds
// (the quick order, the settings, the forgotten-password dialogs), found
// through the locator: the builder registers a factory under a name, the
// opener asks for a widget by that name and opens nothing while none is
// registered.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

class DialogFactories {
 public:
  using Factory = std::function<QWidget*()>;

  // Registers (or, with an empty factory, removes) the builder of `name`.
  void set(const QString& name, Factory factory) {
    if (factory) factories_.insert(name, std::move(factory));
    else factories_.remove(name);
  }
  // A new widget of dialog `name`, or nullptr when none is registered.
  QWidget* make(const QString& name) const {
    auto it = factories_.constFind(name);
    return it == factories_.constEnd() ? nullptr : (*it)();
  }

 private:
  QHash<QString, Factory> factories_;
};

}  // namespace platform
