// Keyed debounce: the action of a key runs once `delayMs` after the last call
// for that key; a newer call replaces the pending action.
#pragma once

#include <QObject>
#include <QHash>
#include <QString>
#include <functional>

class QTimer;

namespace platform {

class Debouncer : public QObject {
  Q_OBJECT
 public:
  explicit Debouncer(QObject* parent = nullptr);
  ~Debouncer() override;

  void debounce(const QString& key, int delayMs, std::function<void()> action);
  void cancel(const QString& key);
  bool isPending(const QString& key) const;

  // The process-wide debouncer.
  static Debouncer& shared();

 private:
  struct Pending {
    QTimer* timer = nullptr;
    std::function<void()> action;
  };
  QHash<QString, Pending> pending_;
};

}  // namespace platform
