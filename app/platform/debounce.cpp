#include "platform/debounce.h"

#include <QTimer>

namespace platform {

Debouncer::Debouncer(QObject* parent) : QObject(parent) {}

Debouncer::~Debouncer() = default;

void Debouncer::debounce(const QString& key, int delayMs, std::function<void()> action) {
  auto it = pending_.find(key);
  if (it == pending_.end()) {
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, key] {
      auto found = pending_.find(key);
      if (found == pending_.end()) return;
      auto run = std::move(found->action);
      found->timer->deleteLater();
      pending_.erase(found);
      if (run) run();
    });
    it = pending_.insert(key, Pending{timer, {}});
  }
  it->action = std::move(action);
  it->timer->start(delayMs);
}

void Debouncer::cancel(const QString& key) {
  auto it = pending_.find(key);
  if (it == pending_.end()) return;
  it->timer->stop();
  it->timer->deleteLater();
  pending_.erase(it);
}

bool Debouncer::isPending(const QString& key) const { return pending_.contains(key); }

Debouncer& Debouncer::shared() {
  static auto* instance = new Debouncer;
  return *instance;
}

}  // namespace platform
