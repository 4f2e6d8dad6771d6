#include "utils/eventbus/event_bus.h"

#include <QAbstractEventDispatcher>
#include <QDebug>
#include <QMetaObject>
#include <algorithm>
#include <exception>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace event_bus_detail {

// Runs one listener's code: whatever it throws is logged and stops nothing
// else.
template <class Run>
void guarded(const Run& run) {
  try {
    run();
  } catch (const std::exception& e) {
    qCritical("event listener failed: %s", e.what());
  } catch (...) {
    qCritical("event listener failed with an unknown exception");
  }
}

int typeNumberOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, int> numbers;
  auto [it, added] = numbers.try_emplace(std::type_index(type), static_cast<int>(numbers.size()));
  return it->second;
}

// The one queue of all buses. Subscriptions and fired events draw from one
// clock, so "alive when fired" is a comparison of two ticks.
class Dispatcher {
 public:
  std::uint64_t tick() { return ++clock_; }

  void post(EventBus* bus, int type, std::shared_ptr<const void> event) {
    queue_.push_back({bus, type, tick(), std::move(event)});
    if (scheduled_) return;
    scheduled_ = true;
    watchLoop();
    atLoopsTurn_ = inLoopsPass_ && !draining_;
    if (!atLoopsTurn_) QMetaObject::invokeMethod(poster(), [this] { drain(); }, Qt::QueuedConnection);
  }

  void afterDrain(QObject* context, std::function<void()> action) {
    if (!draining_) {
      action();
      return;
    }
    afterDrain_.push_back({context, std::move(action)});
  }

  // A bus going away takes its undelivered events with it.
  void forget(const EventBus* bus) {
    for (auto& pending : queue_)
      if (pending.bus == bus) pending.bus = nullptr;
  }

 private:
  struct Pending {
    EventBus* bus;
    int type;
    std::uint64_t firedAt;
    std::shared_ptr<const void> event;
  };

  // Delivers what was fired before this turn; events fired by listeners wait
  // for the next turn, behind everything already queued.
  // Then runs the actions the listeners left for after the turn (and those
  // these leave in their turn).
  void drain() {
    scheduled_ = false;
    draining_ = true;
    const std::uint64_t last = clock_;
    while (head_ < queue_.size() && queue_[head_].firedAt <= last) {
      Pending pending = std::move(queue_[head_++]);
      if (pending.bus) pending.bus->deliver(pending.type, pending.event.get(), pending.firedAt);
    }
    // The queue keeps its room, so a steady stream of events allocates
    // nothing here.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
    while (!afterDrain_.empty()) {
      for (AfterDrain& after : std::exchange(afterDrain_, {}))
        if (after.context) guarded(after.action);
    }
    draining_ = false;
  }

  // Watches the GUI thread's event loop. Between "about to block" and
  // "awake" the loop dispatches what woke it (GLib's loop says "awake" again
  // once it has), so what that dispatch fires is delivered at the waking with
  // no wake-up of its own, where a posted drain costs one more pass of the
  // loop for every quote that arrives alone. Events fired anywhere else
  // (outside the loop, or by a listener) post their drain.
  void watchLoop() {
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    if (loop == watched_) return;
    watched_ = loop;
    inLoopsPass_ = false;
    if (!loop) return;
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, poster(), [this] {
      deliverAtLoopsTurn();
      inLoopsPass_ = true;
    });
    QObject::connect(loop, &QAbstractEventDispatcher::awake, poster(), [this] {
      inLoopsPass_ = false;
      deliverAtLoopsTurn();
    });
  }
  void deliverAtLoopsTurn() {
    if (!atLoopsTurn_) return;
    atLoopsTurn_ = false;
    drain();
  }

  static QObject* poster() {
    static QObject* const object = new QObject;  // lives as long as the process
    return object;
  }

  struct AfterDrain {
    QPointer<QObject> context;
    std::function<void()> action;
  };

  std::vector<Pending> queue_;
  std::size_t head_ = 0;  // first undelivered event of queue_
  std::vector<AfterDrain> afterDrain_;
  std::uint64_t clock_ = 0;
  bool scheduled_ = false;
  bool draining_ = false;
  QPointer<QAbstractEventDispatcher> watched_;
  bool inLoopsPass_ = false;  // between the loop's about-to-block and its waking
  bool atLoopsTurn_ = false;  // the scheduled drain waits for the loop's waking
};

static Dispatcher& dispatcher() {
  static Dispatcher* const instance = new Dispatcher;  // never torn down, like the buses
  return *instance;
}

}  // namespace event_bus_detail

using event_bus_detail::dispatcher;

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    cancel();
    listener_ = std::move(other.listener_);
  }
  return *this;
}

void Subscription::cancel() {
  if (!listener_) return;
  listener_->active = false;
  if (listener_->running == 0) listener_->release();
  listener_.reset();
}

bool Subscription::isActive() const {
  return listener_ && listener_->active && (!listener_->boundToContext || listener_->context);
}

EventBus::EventBus() = default;

EventBus::~EventBus() {
  dispatcher().forget(this);
  for (auto& listeners : byType_)
    for (auto& listener : listeners) {
      listener->active = false;
      if (listener->running == 0) listener->release();
    }
}

void EventBus::afterDelivery(QObject* context, std::function<void()> action) {
  dispatcher().afterDrain(context, std::move(action));
}

void EventBus::enqueue(int type, std::shared_ptr<const void> event) {
  if (type >= static_cast<int>(byType_.size()) || byType_[type].empty()) return;  // nobody listens
  dispatcher().post(this, type, std::move(event));
}

Subscription EventBus::add(int type, ListenerPtr listener, QObject* context) {
  listener->since = dispatcher().tick();
  listener->boundToContext = context != nullptr;
  listener->context = context;
  if (type >= static_cast<int>(byType_.size())) byType_.resize(type + 1);
  if (delivering_ == 0) purge(type);
  byType_[type].push_back(listener);
  return Subscription(std::move(listener));
}

void EventBus::deliver(int type, const void* event, std::uint64_t firedAt) {
  if (type >= static_cast<int>(byType_.size())) return;
  ++delivering_;
  // By index: a listener may subscribe (growing the lists) while we walk.
  // Lists are in subscription order, so the first listener newer than the
  // event ends the walk.
  bool sawGone = false;  // a cancelled listener, or one whose context is gone
  for (std::size_t i = 0; i < byType_[type].size(); ++i) {
    event_bus_detail::Listener* listener = byType_[type][i].get();
    if (listener->since > firedAt) break;
    if (!listener->active || (listener->boundToContext && !listener->context)) {
      sawGone = true;
      continue;
    }
    ++listener->running;
    event_bus_detail::guarded([listener, event] { listener->call(event); });
    if (--listener->running == 0 && !listener->active) listener->release();
    // Cancelled by its own call: gone from the list at the end.
    sawGone = sawGone || !listener->active;
  }
  if (--delivering_ == 0 && sawGone) purge(type);
}

// Runs only while no delivery of this bus is in progress, so nothing here is running.
void EventBus::purge(int type) {
  std::erase_if(byType_[type], [](const ListenerPtr& listener) {
    if (listener->active && listener->boundToContext && !listener->context) {
      listener->active = false;  // its receiver is gone: it can never be called again
      listener->release();
    }
    return !listener->active;
  });
}
