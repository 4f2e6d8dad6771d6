// Keyed debounce: the action of a key runs once `delayMs` after the last call
// for that key; a newer call replaces the pending action.
//
// Keys belong to an owner: two owners may use the same key without touching
// each other's pending action, an owner cancels only its own actions
// (cancelOwnedBy), and an owner's actions never run once it is destroyed.
// Actions debounced without an owner share the ownerless keys.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

namespace platform {

class Debouncer : public QObject {
  Q_OBJECT
 public:
  explicit Debouncer(QObject* parent = nullptr);
  ~Debouncer() override;

  void debounce(const QString& key, int delayMs, std::function<void()> action, const QObject* owner = nullptr);
  void cancel(const QString& key, const QObject* owner = nullptr);
  // Cancels every pending action of `owner`, and only those.
  void cancelOwnedBy(const QObject* owner);
  bool isPending(const QString& key, const QObject* owner = nullptr) const;

  // The process-wide debouncer.
  static Debouncer& shared();

 private:
  struct Key {
    const QObject* owner;
    QString key;
    friend bool operator==(const Key& a, const Key& b) { return a.owner == b.owner && a.key == b.key; }
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.owner, k.key); }
  };
  struct Pending {
    QTimer* timer = nullptr;
    std::function<void()> action;
  };
  void drop(QHash<Key, Pending>::iterator it);

  QHash<Key, Pending> pending_;
  // The destruction watch of every owner with a pending action.
  QHash<const QObject*, QMetaObject::Connection> watched_;
};

}  // namespace platform
