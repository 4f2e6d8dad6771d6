// Base of every screen controller. Views subscribe to the update identifiers
// they show ("UserAccount", "network", ...) and rebuild that part when the
// controller calls update() with one of them; update() without identifiers
// rebuilds the views that watch no identifier (and only those).
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace platform {

class Controller : public QObject {
  Q_OBJECT
 public:
  explicit Controller(QObject* parent = nullptr);
  ~Controller() override;

  // Asks the views watching any of `ids` to rebuild; without `ids`, the
  // views watching no identifier.
  void update(const QStringList& ids = {});

  // Calls `rebuild` on every update() naming one of `ids` (every general
  // update when `ids` is empty) for as long as `context` lives.
  QMetaObject::Connection watch(QObject* context, const QStringList& ids, std::function<void()> rebuild);

  // Lifecycle: called once after the page registered the controller, and
  // once before it is removed.
  virtual void onInit() {}
  virtual void onClose() {}

 signals:
  void updated(const QStringList& ids);
};

}  // namespace platform
