#include "platform/hardware_keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

HardwareKeyboard& HardwareKeyboard::instance() {
  static HardwareKeyboard* keyboard = new HardwareKeyboard;
  return *keyboard;
}

HardwareKeyboard::HardwareKeyboard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

HardwareKeyboard::HandlerId HardwareKeyboard::addHandler(Handler handler) {
  const HandlerId id = nextId_++;
  handlers_.push_back({id, std::move(handler)});
  return id;
}

void HardwareKeyboard::removeHandler(HandlerId id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

int HardwareKeyboard::handlerCount() const { return static_cast<int>(handlers_.size()); }

bool HardwareKeyboard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // A key reaches the native window, then the focused widget (or the
  // window's own widget), and, while ignored, that widget's parents, as one
  // event object: it is handed on at its first widget only.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (event == lastSent_ && type == lastType_ && key.key() == lastKey_ && key.timestamp() == lastTimestamp_ &&
      lastReceiver_ && widget != lastReceiver_ && widget->isAncestorOf(lastReceiver_)) {
    return false;
  }
  lastSent_ = event;
  lastType_ = type;
  lastKey_ = key.key();
  lastTimestamp_ = key.timestamp();
  lastReceiver_ = widget;
  bool handled = false;
  // A copy, so a handler may add or remove handlers.
  const std::vector<Entry> handlers = handlers_;
  for (const Entry& e : handlers) handled = e.handler(key) || handled;
  return handled;
}

}  // namespace platform
