/*
 * Covers the window with a transparent child and places the content in it at the anchor's
 * position. One shared pointer holds the pop-up on screen, and show() empties it through dismiss()
 * before setting it.
 */
#include "pages/trade/order_trade/common/anchored_pop.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {
QPointer<AnchoredPop>& shown() {
  // A QPointer turns null by itself if the window is destroyed together with its pop-up.
  static QPointer<AnchoredPop> pop;
  return pop;
}
}  // namespace

AnchoredPop::AnchoredPop(QWidget* window, QWidget* content) : QWidget(window), content_(content) {
  setObjectName(QStringLiteral("anchoredPop"));
  setAttribute(Qt::WA_NoSystemBackground);
  content_->setParent(this);
  setGeometry(window->rect());
  window->installEventFilter(this);
}

AnchoredPop* AnchoredPop::show(QWidget* anchor, QWidget* content, QSize size, QPoint offset) {
  dismiss();
  QWidget* window = anchor->window();
  auto* pop = new AnchoredPop(window, content);
  // An anchor at (100, 50) with offset (0, 26) puts the content at (100, 76).
  content->setGeometry(QRect(anchor->mapTo(window, QPoint(0, 0)) + offset, size));
  pop->QWidget::show();
  pop->raise();
  shown() = pop;
  return pop;
}

void AnchoredPop::dismiss() {
  if (AnchoredPop* pop = shown()) {
    pop->hide();
    // Deleted later, because dismiss() may be running inside this pop-up's own mouse handler.
    pop->deleteLater();
  }
  shown() = nullptr;
}

AnchoredPop* AnchoredPop::current() { return shown(); }

void AnchoredPop::mousePressEvent(QMouseEvent* event) {
  if (!content_->geometry().contains(event->position().toPoint())) dismiss();
}

bool AnchoredPop::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}
