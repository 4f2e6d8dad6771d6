#include "widgets/pop_toast_manager.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

// Covers its window and follows its size; a press that reaches it was taken
// by no control of the child.
class PopToastManager::Layer : public QWidget {
 public:
  Layer(QWidget* window, std::function<void()> dismissCallBack)
      : QWidget(window), dismissCallBack_(std::move(dismissCallBack)) {
    setObjectName(QStringLiteral("popToastLayer"));
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // Whatever is put on the window later (a dialog opened behind the
    // pop-up) stays below it.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded) raise();
    return QWidget::eventFilter(watched, event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    // The callback may open something else; the layer goes after it.
    const std::function<void()> callback = dismissCallBack_;
    if (callback) callback();
    if (PopToastManager::instance().layer_ == this) PopToastManager::instance().dissmiss();
  }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void wheelEvent(QWheelEvent* event) override { event->accept(); }

 private:
  std::function<void()> dismissCallBack_;
};

PopToastManager& PopToastManager::instance() {
  static PopToastManager* manager = new PopToastManager;
  return *manager;
}

void PopToastManager::buildUI(QWidget* child, QWidget* context, double x, double y, double height, double xOffset,
                              double yOffset, double width, std::function<void()> dismissCallBack) {
  dissmiss();
  if (!child) return;
  if (!context) {
    delete child;
    return;
  }
  auto* layer = new Layer(context->window(), std::move(dismissCallBack));
  child->setParent(layer);
  child->setGeometry(int(std::lround(x + xOffset)), int(std::lround(y + yOffset)), int(std::lround(width)),
                     int(std::lround(height)));
  child->show();
  layer->show();
  layer->raise();
  layer_ = layer;
}

void PopToastManager::dissmiss() {
  if (!layer_) return;
  QWidget* layer = layer_;
  layer_ = nullptr;
  layer->hide();
  layer->deleteLater();
}
