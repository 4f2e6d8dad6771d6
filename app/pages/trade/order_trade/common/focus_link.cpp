/*
 * Carries focus both ways: an event filter reports the widget's gains and losses to the node, and
 * the node's request signals move the real focus.
 */
#include "pages/trade/order_trade/common/focus_link.h"

#include <QEvent>
#include <QWidget>

#include "platform/focus_node.h"

void FocusLink::link(QWidget* widget, platform::FocusNode* node) {
  // With either one null no link is made; otherwise the widget owns the new object.
  if (widget && node) new FocusLink(widget, node);
}

FocusLink::FocusLink(QWidget* widget, platform::FocusNode* node) : QObject(widget), widget_(widget), node_(node) {
  widget->installEventFilter(this);
  node->setHasFocus(widget->hasFocus());
  connect(node, &platform::FocusNode::focusRequested, this, [this] { widget_->setFocus(Qt::OtherFocusReason); });
  connect(node, &platform::FocusNode::unfocusRequested, this, [this] {
    if (widget_->hasFocus()) widget_->clearFocus();
  });
  // A node outlives the widgets a rebuild replaces: the old widget's focus
  // must not stay reported.
  connect(widget, &QObject::destroyed, node, [node] { node->setHasFocus(false); });
}

bool FocusLink::eventFilter(QObject* watched, QEvent* event) {
  // node_ turns null once the node is destroyed. Events are only observed and still reach the
  // widget.
  if (watched == widget_ && node_) {
    if (event->type() == QEvent::FocusIn) node_->setHasFocus(true);
    if (event->type() == QEvent::FocusOut) node_->setHasFocus(false);
  }
  return QObject::eventFilter(watched, event);
}
