/*
 * Runs an action once its key has been quiet for the given delay. Each pair of owner and key has
 * one pending entry with its own single-shot timer; a new call replaces the action and restarts
 * the timer. Entries go when they fire, are cancelled or their owner is destroyed, and watched_
 * keeps one connection per owner for that last case.
 */
#include "platform/debounce.h"

#include <QTimer>

namespace platform {

Debouncer::Debouncer(QObject* parent) : QObject(parent) {}

Debouncer::~Debouncer() {
  for (const QMetaObject::Connection& c : std::as_const(watched_)) disconnect(c);
}

void Debouncer::debounce(const QString& key, int delayMs, std::function<void()> action, const QObject* owner) {
  const Key k{owner, key};
  auto it = pending_.find(k);
  if (it == pending_.end()) {
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, k] {
      auto found = pending_.find(k);
      if (found == pending_.end()) return;
      // Moved out first because drop() erases the entry, and run last so that the action may
      // debounce the same key anew.
      auto run = std::move(found->action);
      drop(found);
      if (run) run();
    });
    it = pending_.insert(k, Pending{timer, {}});
    if (owner && !watched_.contains(owner))
      watched_.insert(owner, connect(owner, &QObject::destroyed, this, [this, owner] { cancelOwnedBy(owner); }));
  }
  it->action = std::move(action);
  // With a delay of 300, calls at 0 and 200 ms run only the second action, at about 500 ms.
  it->timer->start(delayMs);
}

void Debouncer::cancel(const QString& key, const QObject* owner) {
  auto it = pending_.find(Key{owner, key});
  if (it != pending_.end()) drop(it);
}

void Debouncer::cancelOwnedBy(const QObject* owner) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it.key().owner != owner) {
      ++it;
      continue;
    }
    it->timer->stop();
    it->timer->deleteLater();
    // erase() returns the next entry, which the loop needs; drop() would leave the iterator
    // invalid.
    it = pending_.erase(it);
  }
  if (auto watch = watched_.find(owner); watch != watched_.end()) {
    disconnect(*watch);
    watched_.erase(watch);
  }
}

bool Debouncer::isPending(const QString& key, const QObject* owner) const { return pending_.contains(Key{owner, key}); }

void Debouncer::drop(QHash<Key, Pending>::iterator it) {
  const QObject* owner = it.key().owner;
  it->timer->stop();
  // Deferred, since drop() can run inside this timer's own timeout signal.
  it->timer->deleteLater();
  pending_.erase(it);
  if (!owner) return;
  // The owner's watch must stay while another of its keys is pending.
  for (auto other = pending_.cbegin(); other != pending_.cend(); ++other)
    if (other.key().owner == owner) return;
  if (auto watch = watched_.find(owner); watch != watched_.end()) {
    disconnect(*watch);
    watched_.erase(watch);
  }
}

Debouncer& Debouncer::shared() {
  static auto* instance = new Debouncer;
  return *instance;
}

}  // namespace platform
