#include "platform/hardware_keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Every key reaches the handlers once: a key event that climbs from the
// focused widget to its parents is one key, but the next key is another even
// when it comes at the same address (senders keep key events on their stack)
// and goes to the parent of the last one's receiver.
TEST(HardwareKeyboardTest, EachKeyIsHandedOnOnceEvenAtTheSameAddress) {
  QWidget form;
  auto* field = new QLineEdit(&form);
  QList<int> heard;
  platform::HardwareKeyboard& keyboard = platform::HardwareKeyboard::instance();
  const auto id = keyboard.addHandler([&](const QKeyEvent& key) {
    heard << key.key();
    return false;
  });

  alignas(QKeyEvent) unsigned char slot[sizeof(QKeyEvent)];
  const auto send = [&](QWidget* to, Qt::Key k, quint64 stamp) {
    auto* key = new (slot) QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier);
    key->setTimestamp(stamp);
    QApplication::sendEvent(to, key);
    key->~QKeyEvent();
  };
  // Enter in the field, then the same key object climbing to the form.
  auto* enter = new (slot) QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  enter->setTimestamp(1);
  QApplication::sendEvent(field, enter);
  QApplication::sendEvent(&form, enter);
  enter->~QKeyEvent();
  EXPECT_EQ(heard, (QList<int>{Qt::Key_Return}));
  // Then Tab on the form, from the same slot: a key of its own.
  send(&form, Qt::Key_Tab, 2);
  EXPECT_EQ(heard, (QList<int>{Qt::Key_Return, Qt::Key_Tab}));
  keyboard.removeHandler(id);
}

}  // namespace
