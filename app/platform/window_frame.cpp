#include "platform/window_frame.h"

#include "platform/get.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace platform {

WindowFrame& WindowFrame::instance() {
  return Get::findOrPut<WindowFrame>([] { return new WindowFrame; });
}

bool WindowFrame::install(const HcwtHostApi* host) {
  if (host == nullptr || host->version != HCWT_HOST_API_VERSION || host->structSize < sizeof(HcwtHostApi)) {
    host_ = nullptr;
    return false;
  }
  host_ = host;
  ready_ = false;
  return true;
}

QWidget* WindowFrame::contentParent() const {
  return host_ ? static_cast<QWidget*>(host_->contentParent) : nullptr;
}

void WindowFrame::setMinimumSize(int width, int height) const {
  if (host_) host_->setMinimumSize(host_->window, width, height);
}
void WindowFrame::setSize(int width, int height) const {
  if (host_) host_->setSize(host_->window, width, height);
}
void WindowFrame::center() const {
  if (host_) host_->center(host_->window);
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
  if (host_) host_->minimize(host_->window);
}
void WindowFrame::toggleMaximize() const {
  if (host_) host_->toggleMaximize(host_->window);
}
void WindowFrame::close() const {
  if (host_) host_->close(host_->window);
}
void WindowFrame::setTitleButtonColors(quint32 normal, quint32 hovered, quint32 pressed) const {
  if (host_) host_->setTitleButtonColors(host_->window, normal, hovered, pressed);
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
