/*
 * Sets up a frameless window with an inner content widget and fills the C function table through
 * which the application drives it. Each table entry casts the opaque handle back to the window and
 * acts on it. A ready action registered through the table is only stored; announceReady() queues
 * its run on the event loop.
 */
#include "host_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

HostWindow::HostWindow(const QString& title, QPoint origin, QSize size) : content_(new QWidget(this)) {
  setWindowFlag(Qt::FramelessWindowHint);
  setWindowTitle(title);
  // Logical units: Qt scales them to the monitor's DPI itself.
  setGeometry(QRect(origin, size));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content_);
  content_->setLayout(new QVBoxLayout);
  content_->layout()->setContentsMargins(0, 0, 0, 0);
  content_->layout()->setSpacing(0);

  api_.version = HCWT_HOST_API_VERSION;
  api_.structSize = sizeof(HcwtHostApi);
  api_.window = this;
  api_.contentParent = content_;
  // The lambdas capture nothing, since only then do they convert to plain C function pointers; the
  // window comes in as the handle.
  api_.setMinimumSize = [](void* w, int width, int height) { self(w)->setMinimumSize(width, height); };
  api_.setSize = [](void* w, int width, int height) { self(w)->resize(width, height); };
  api_.center = [](void* w) {
    HostWindow* win = self(w);
    QScreen* screen = win->screen() ? win->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // With a 1920x1040 work area at 0,0, a 1280x720 frame lands at 320,160.
    QRect frame = win->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    win->move(frame.topLeft());
  };
  api_.setTitle = [](void* w, const char* utf8) { self(w)->setWindowTitle(QString::fromUtf8(utf8)); };
  api_.show = [](void* w) {
    self(w)->show();
    self(w)->raise();
    self(w)->activateWindow();
  };
  api_.startDrag = [](void* w) {
    // There is no window handle before the native window exists, and a drag then does nothing.
    if (QWindow* handle = self(w)->windowHandle()) handle->startSystemMove();
  };
  api_.minimize = [](void* w) { self(w)->showMinimized(); };
  api_.toggleMaximize = [](void* w) {
    HostWindow* win = self(w);
    win->isMaximized() ? win->showNormal() : win->showMaximized();
  };
  api_.close = [](void* w) { self(w)->close(); };
  api_.setTitleButtonColors = [](void* w, uint32_t normal, uint32_t hovered, uint32_t pressed) {
    self(w)->buttonColors_[0] = QColor::fromRgba(normal);
    self(w)->buttonColors_[1] = QColor::fromRgba(hovered);
    self(w)->buttonColors_[2] = QColor::fromRgba(pressed);
  };
  api_.onWindowReady = [](void* w, void (*action)(void*), void* context) {
    self(w)->readyAction_ = action;
    self(w)->readyContext_ = context;
  };
}

void HostWindow::announceReady() {
  // The action is read when the timer fires; a window destroyed earlier cancels the call.
  QTimer::singleShot(0, this, [this] {
    if (readyAction_) readyAction_(readyContext_);
  });
}
