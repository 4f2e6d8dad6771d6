// Ties a widget to a focus node held by a controller: the widget reports its
// focus to the node, and takes or gives up the focus when the node asks.
// Lives as a child of the widget, so it goes with it; a node removed with its
// controller before the widget is simply no longer told.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {
class FocusNode;
}

class FocusLink : public QObject {
  Q_OBJECT
 public:
  // Links `widget` to `node`; the widget's current focus is reported at once.
  static void link(QWidget* widget, platform::FocusNode* node);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FocusLink(QWidget* widget, platform::FocusNode* node);

  QWidget* widget_;
  QPointer<platform::FocusNode> node_;
};
