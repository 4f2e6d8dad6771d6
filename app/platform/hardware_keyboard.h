// The application's hardware keyboard: handlers that see every key event
// (press, auto-repeat and release) of every window on its way to the focused
// widget. A handler answers whether it handled the event; an unhandled event
// goes on to the focused input as usual.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace platform {

class HardwareKeyboard : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<bool(const QKeyEvent&)>;
  using HandlerId = quint64;

  // The process-wide keyboard; installs its filter on the application.
  static HardwareKeyboard& instance();

  HandlerId addHandler(Handler handler);
  // Safe to call from inside a handler; an unknown id is ignored.
  void removeHandler(HandlerId id);
  int handlerCount() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HardwareKeyboard();
  struct Entry {
    HandlerId id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  HandlerId nextId_ = 1;
  // An ignored key event travels up to the parents as the same object; it
  // is handed to the handlers at its first widget only.
  const QEvent* lastSent_ = nullptr;
  // Key events live on the stack of whoever sends them, so the next key often
  // comes at the same address: it is the same event only with the same type,
  // key and time stamp.
  QEvent::Type lastType_ = QEvent::None;
  int lastKey_ = 0;
  quint64 lastTimestamp_ = 0;
  QPointer<QWidget> lastReceiver_;
};

}  // namespace platform
