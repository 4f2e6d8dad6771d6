// A typed broadcast bus. Firing never calls a listener: every event waits
// until the code that fired it has gone back to the event loop, and all buses
// share one queue, so listeners hear events in the order they were fired. The
// receivers of an event are the subscriptions to exactly its type that are
// alive when it is fired and still alive when it is delivered; nothing is
// stored for later subscribers.
//
// Use from the GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

class EventBus;

namespace event_bus_detail {

// Small dense number of an event type, the same in every module that names it.
int typeNumberOf(const std::type_info& type);

template <class E>
int typeNumber() {
  static const int number = typeNumberOf(typeid(E));
  return number;
}

struct Listener {
  virtual ~Listener() = default;
  virtual void call(const void* event) = 0;
  // Drops the callable (and whatever it captured) once it can no longer run.
  virtual void release() = 0;

  std::uint64_t since = 0;  // hears only events fired after this tick
  bool active = true;
  bool boundToContext = false;
  QPointer<QObject> context;
  int running = 0;  // calls in progress, so a listener may cancel itself
};

template <class E>
struct TypedListener final : Listener {
  explicit TypedListener(std::function<void(const E&)> f) : fn(std::move(f)) {}
  void call(const void* event) override { fn(*static_cast<const E*>(event)); }
  void release() override { fn = nullptr; }
  std::function<void(const E&)> fn;
};

template <class T>
inline constexpr bool isSharedPtr = false;
template <class T>
inline constexpr bool isSharedPtr<std::shared_ptr<T>> = true;

class Dispatcher;

}  // namespace event_bus_detail

// Handle of one subscription: it listens until cancel() or destruction.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }

  // Stops listening at once: events already fired but not yet delivered do
  // not reach this subscription either. Safe to call from inside a listener.
  void cancel();
  // False once cancelled, moved from, or its context object was destroyed.
  bool isActive() const;

 private:
  friend class EventBus;
  explicit Subscription(std::shared_ptr<event_bus_detail::Listener> listener)
      : listener_(std::move(listener)) {}
  std::shared_ptr<event_bus_detail::Listener> listener_;
};

class EventBus {
 public:
  EventBus();
  ~EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  // Queues `event` for the subscribers of type E alive now and returns. The
  // listeners get this very object (no copy). An event nobody listens to is
  // dropped.
  template <class E>
  void fire(std::shared_ptr<E> event) {
    using Event = std::remove_const_t<E>;
    static_assert(std::is_class_v<Event>, "events are class types");
    if (!event) return;
    enqueue(event_bus_detail::typeNumber<Event>(), std::shared_ptr<const void>(std::move(event)));
  }
  template <class E>
    requires(!event_bus_detail::isSharedPtr<std::remove_cvref_t<E>>)
  void fire(E&& event) {
    fire(std::make_shared<const std::remove_cvref_t<E>>(std::forward<E>(event)));
  }

  // Calls `listener` with every later event of exactly type E. With a
  // `context`, the listener is never called once that object is destroyed.
  template <class E>
  [[nodiscard]] Subscription on(QObject* context, std::function<void(const E&)> listener) {
    static_assert(std::is_class_v<E> && !std::is_const_v<E>, "subscribe to the plain event type");
    return add(event_bus_detail::typeNumber<E>(),
               std::make_shared<event_bus_detail::TypedListener<E>>(std::move(listener)), context);
  }
  template <class E>
  [[nodiscard]] Subscription on(std::function<void(const E&)> listener) {
    return on<E>(nullptr, std::move(listener));
  }

  // Runs `action` once the events of the turn being delivered have all
  // reached their listeners, before the event loop goes on: a listener that
  // has to sum up after a burst of events (however many arrived together)
  // does it once, and nothing else runs in between. Outside a delivery it
  // runs at once. Never once `context` is destroyed.
  static void afterDelivery(QObject* context, std::function<void()> action);

 private:
  friend class event_bus_detail::Dispatcher;
  using ListenerPtr = std::shared_ptr<event_bus_detail::Listener>;

  void enqueue(int type, std::shared_ptr<const void> event);
  Subscription add(int type, ListenerPtr listener, QObject* context);
  void deliver(int type, const void* event, std::uint64_t firedAt);
  void purge(int type);

  // Listeners by type number, each list in subscription order.
  std::vector<std::vector<ListenerPtr>> byType_;
  int delivering_ = 0;
};
