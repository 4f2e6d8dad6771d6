// Takes the keyboard focus from the title bar's search field when the mouse
// is pressed anywhere in the main window outside the field's strip.
//
// The guard watches presses on their way down (an application event filter,
// so no control can swallow them first) and reacts only to presses on
// widgets inside `area`, while `area` lives.
#pragma once

#include <QObject>
#include <QPointer>

#include "platform/focus_node.h"

class QWidget;

class SearchFocusGuard : public QObject {
  Q_OBJECT
 public:
  // The strip, in logical pixels of `area`: x from width - 410 to
  // width - 190 (both included), y above 35.
  static constexpr int kStripLeftFromRight = 410;
  static constexpr int kStripRightFromRight = 190;
  static constexpr int kStripHeight = 35;

  SearchFocusGuard(QWidget* area, platform::FocusNode& focusNode);
  ~SearchFocusGuard() override;

  // Whether `pos` (relative to an area `width` wide) lies in the strip.
  static bool inSearchStrip(const QPoint& pos, int width);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> area_;
  // Goes with the main shell's state, which may close before the page.
  QPointer<platform::FocusNode> focusNode_;
};
