// An observable value: setting a different value notifies the listeners,
// each bound to a context object so a closed view is never called.
#pragma once

#include <QObject>
#include <functional>
#include <utility>

namespace platform {

class RxNotifier : public QObject {
  Q_OBJECT
 signals:
  void changed();
};

template <class T>
class Rx {
 public:
  Rx() = default;
  explicit Rx(T initial) : value_(std::move(initial)) {}
  Rx(const Rx&) = delete;
  Rx& operator=(const Rx&) = delete;

  const T& value() const { return value_; }
  const T& operator()() const { return value_; }

  // Stores `v` and notifies when it differs from the current value.
  void set(T v) {
    if (v == value_) return;
    value_ = std::move(v);
    emit notifier_.changed();
  }
  Rx& operator=(T v) {
    set(std::move(v));
    return *this;
  }
  // Notifies even when the value did not change (in-place edits of lists).
  void refresh() { emit notifier_.changed(); }

  template <class F>
  QMetaObject::Connection listen(QObject* context, F&& onChange) {
    return QObject::connect(&notifier_, &RxNotifier::changed, context, std::forward<F>(onChange));
  }

 private:
  T value_{};
  RxNotifier notifier_;
};

}  // namespace platform
