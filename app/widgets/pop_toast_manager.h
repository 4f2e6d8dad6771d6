// The one anchored pop-up of the application: a drop-down list, a picker, a
// menu or a help panel shown at a window position above everything else,
// open dialogs included, until the user taps outside it or its opener
// dismisses it.
//
// The pop-up is a transparent layer over the whole window that takes every
// tap; the child sits in it in a box `width` x `height` at (x + xOffset,
// y + yOffset), not moved to stay inside the window. A tap that no control of
// the child takes (outside the box, or on a part of the child that does not
// react to taps) runs the dismiss callback, when given, and then dissmiss().
//
// One slot: buildUI() first dismisses a pop-up still shown (without its
// callback), so at most one is ever open.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class PopToastManager : public QObject {
  Q_OBJECT
 public:
  // The process's one manager, made on first use.
  static PopToastManager& instance();

  void buildUI(QWidget* child, QWidget* context, double x, double y, double height, double xOffset, double yOffset,
               double width, std::function<void()> dismissCallBack = {});
  // Removes the pop-up shown, if any; otherwise does nothing.
  void dissmiss();

  bool isShown() const { return !layer_.isNull(); }
  // The full-window layer of the pop-up shown, or nullptr.
  QWidget* layer() const { return layer_; }

 private:
  PopToastManager() = default;
  class Layer;

  QPointer<QWidget> layer_;
};
