/*
 * Drops the search field's focus on a press elsewhere: the constructor filters the application's
 * events, and eventFilter() maps the press into the area and calls unfocus() when it lies outside
 * the strip.
 */
#include "pages/main/widget/search_focus_guard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>


SearchFocusGuard::SearchFocusGuard(QWidget* area, platform::FocusNode& focusNode)
    : QObject(area), area_(area), focusNode_(&focusNode) {
  QCoreApplication::instance()->installEventFilter(this);
}

SearchFocusGuard::~SearchFocusGuard() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool SearchFocusGuard::inSearchStrip(const QPoint& pos, int width) {
  // With a width of 1000 the strip runs from x 590 to 810, and y ends at 34.
  return pos.x() >= width - kStripLeftFromRight && pos.x() <= width - kStripRightFromRight && pos.y() < kStripHeight;
}

bool SearchFocusGuard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && area_ && watched->isWidgetType()) {
    auto* target = static_cast<QWidget*>(watched);
    if (target == area_ || area_->isAncestorOf(target)) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint pos = area_->mapFromGlobal(mouse->globalPosition()).toPoint();
      if (focusNode_ && !inSearchStrip(pos, area_->width())) focusNode_->unfocus();
    }
  }
  // False lets the press go on to its widget.
  return false;
}
