// Presses as a client makes them, through the window system's queue (so Qt
// picks the widget under the pointer, grabs it and makes double clicks as
// for real input), stamped with the times a test chooses: the event
// timestamps are the input clock the terminal judges presses by, so a test
// places a press 120 ms after another without waiting.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace testing_support {

// Clicks the top-level `window` at `point` (its own coordinates) with the
// left button; answers the press's timestamp.
inline int clickAt(QWidget* window, QPoint point) {
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
  return QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval;
}

// Clicks like clickAt(), the press stamped `gapMs` after the press stamped
// `previous`.
inline int clickAfter(QWidget* window, QPoint point, int previous, int gapMs) {
  QTest::lastMouseTimestamp = previous + gapMs - 1;
  return clickAt(window, point);
}

// Where `widget`'s centre lies in its top-level window.
inline QPoint centreIn(QWidget* widget) { return widget->mapTo(widget->window(), widget->rect().center()); }

// Presses and releases `key` on `receiver`, both stamped `stamp`.
inline void keyAt(QWidget* receiver, Qt::Key key, int stamp) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    event.setTimestamp(static_cast<quint64>(stamp));
    QApplication::sendEvent(receiver, &event);
  }
}

}  // namespace testing_support
