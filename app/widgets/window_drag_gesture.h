// Makes a widget a handle of the frameless window: a press followed by a move
// past the platform's drag distance moves the window, a double click
// maximises or restores it.
//
// The move is not started on the press itself: once the window manager has
// the pointer, the second click of a double click never reaches the widget.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

class WindowDragGesture : public QObject {
 public:
  // Watches `handle`'s mouse events; lives as long as `handle`.
  static void install(QWidget* handle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit WindowDragGesture(QWidget* handle);

  QPoint pressedAt_;
  bool armed_ = false;  // a left press that has not moved the window yet
};
