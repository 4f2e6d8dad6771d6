/*
 * An event filter that tells a drag from a click: a left press arms it and records the global
 * position, and a long enough move, a release or a double click disarms it. The handle still
 * receives its events.
 */
#include "widgets/window_drag_gesture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/window_frame.h"

void WindowDragGesture::install(QWidget* handle) { handle->installEventFilter(new WindowDragGesture(handle)); }

WindowDragGesture::WindowDragGesture(QWidget* handle) : QObject(handle) {}

bool WindowDragGesture::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        armed_ = true;
        pressedAt_ = mouse->globalPosition().toPoint();
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The distance is horizontal plus vertical: with a drag distance of 10, a move by (6, 4)
      // starts the drag.
      if (armed_ && (mouse->buttons() & Qt::LeftButton) &&
          (mouse->globalPosition().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Disarmed first, so later moves of the same press don't start another drag.
        armed_ = false;
        platform::WindowFrame::instance().startDrag();
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      armed_ = false;
      break;
    case QEvent::MouseButtonDblClick:
      armed_ = false;
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) platform::WindowFrame::instance().toggleMaximize();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
