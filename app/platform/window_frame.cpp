#include "platform/window_frame.h"

#include "platform/get.h"
#include "platform/screen_info.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace platform {

WindowFrame& WindowFrame::instance() {
  return Get::findOrPut<WindowFrame>([] { return new WindowFrame; });
}

bool WindowFrame::install(const HcwtHostApi* host) {
  if (host == nullptr || host->version != HCWT_HOST_API_VERSION || host->structSize < sizeof(HcwtHostApi)) {
    host_ = nullptr;
    requestedSize_ = QSize();
    delete pendingCenter_.data();
    return false;
  }
  host_ = host;
  ready_ = false;
  requestedSize_ = QSize();
  delete pendingCenter_.data();
  return true;
}

QWidget* WindowFrame::contentParent() const {
  return host_ ? static_cast<QWidget*>(host_->contentParent) : nullptr;
}

void WindowFrame::setMinimumSize(int width, int height) const {
  if (host_) host_->setMinimumSize(host_->window, width, height);
}

QWidget* WindowFrame::window() const {
  QWidget* content = contentParent();
  return content ? content->window() : nullptr;
}

void WindowFrame::setSize(int width, int height) const {
  if (!host_) return;
  // A new size request ends the wait for the last one.
  delete pendingCenter_.data();
  if (QWidget* top = window())
    requestedSize_ = QSize(width, height).expandedTo(top->minimumSize()).boundedTo(top->maximumSize());
  host_->setSize(host_->window, width, height);
}

namespace {

// Centres the window at every resize until it has taken `size`, then goes.
// The platform answers a size request with the size it grants, which may be
// another (a scaled screen rounds it, a constraint bounds it) or come in
// steps: whatever it lands on, the window is centred at the size it has
// last taken, and waiting for the exact size alone would leave it where
// the old, smaller frame was centred.
class CenterOnResize : public QObject {
 public:
  CenterOnResize(QWidget* window, QSize size, const HcwtHostApi* host)
      : QObject(window), window_(window), size_(size), host_(host) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Resize) {
      host_->center(host_->window);
      if (window_->size() == size_) {
        window_->removeEventFilter(this);
        deleteLater();
      }
    }
    return false;
  }

 private:
  QWidget* window_;
  QSize size_;
  const HcwtHostApi* host_;
};

}  // namespace

void WindowFrame::center() const {
  if (!host_) return;
  delete pendingCenter_.data();
  // Centre as the window is now, and again at each resize until it has
  // taken the size just asked for (a platform may resize a window later, in
  // steps, or to a size a little off the one asked for; a window still tiny
  // would otherwise end up with its corner at the screen's centre). One size
  // request, one wait; a new size request, maximising or minimising ends it.
  host_->center(host_->window);
  const QSize requested = std::exchange(requestedSize_, QSize());
  QWidget* top = window();
  if (top && requested.isValid() && top->size() != requested)
    pendingCenter_ = new CenterOnResize(top, requested, host_);
}
void WindowFrame::setTitle(const QString& title) const {
  if (host_) host_->setTitle(host_->window, title.toUtf8().constData());
}
void WindowFrame::show() const {
  if (host_) host_->show(host_->window);
}
void WindowFrame::startDrag() const {
  if (host_) host_->startDrag(host_->window);
}
void WindowFrame::minimize() const {
  delete pendingCenter_.data();
  if (host_) host_->minimize(host_->window);
}
void WindowFrame::toggleMaximize() const {
  delete pendingCenter_.data();
  if (host_) host_->toggleMaximize(host_->window);
}
void WindowFrame::close() const {
  if (host_) host_->close(host_->window);
}
void WindowFrame::setTitleButtonColors(quint32 normal, quint32 hovered, quint32 pressed) const {
  if (host_) host_->setTitleButtonColors(host_->window, normal, hovered, pressed);
}

void WindowFrame::keepOnScreen() const {
  QWidget* content = contentParent();
  if (!content) return;
  QWidget* window = content->window();
  const QRect frame = window->frameGeometry();
  const std::optional<QRect> area = ScreenInfo::instance().availableArea(frame.topLeft());
  if (!area || area->contains(frame)) return;
  // Right and bottom first, so that a window larger than the area keeps its
  // top-left corner on the screen.
  const int x = std::max(area->left(), std::min(frame.left(), area->right() - frame.width() + 1));
  const int y = std::max(area->top(), std::min(frame.top(), area->bottom() - frame.height() + 1));
  window->move(x, y);
}

void WindowFrame::onReady(std::function<void()> action) {
  if (!host_) return;
  if (ready_) {
    QTimer::singleShot(0, qApp, std::move(action));
    return;
  }
  readyAction_ = std::move(action);
  host_->onWindowReady(
      host_->window,
      [](void* context) {
        auto* frame = static_cast<WindowFrame*>(context);
        frame->ready_ = true;
        if (auto action = std::exchange(frame->readyAction_, nullptr)) action();
      },
      this);
}

}  // namespace platform
