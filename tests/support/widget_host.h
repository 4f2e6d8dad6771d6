// A host whose window is a real frameless top-level widget, installed into
// the window frame for the life of the object (see platform/window_frame.h):
// the content parent it lends is a child of that widget, size and
// minimum-size requests apply to it at once, show shows it, and the other
// requests do nothing. A test may replace some of the table's functions,
// which are called with the widget, before the host is installed.
#pragma once

#include <QWidget>
#include <functional>

#include "host_api.h"
#include "platform/window_frame.h"

namespace testing_support {

class WidgetHost {
 public:
  QWidget window;

  explicit WidgetHost(const std::function<void(HcwtHostApi&)>& adjust = {}) {
    window.setWindowFlag(Qt::FramelessWindowHint);
    api_.version = HCWT_HOST_API_VERSION;
    api_.structSize = sizeof(HcwtHostApi);
    api_.window = &window;
    api_.contentParent = new QWidget(&window);
    api_.setMinimumSize = [](void* w, int width, int height) { widget(w)->setMinimumSize(width, height); };
    api_.setSize = [](void* w, int width, int height) { widget(w)->resize(width, height); };
    api_.center = [](void*) {};
    api_.setTitle = [](void*, const char*) {};
    api_.show = [](void* w) { widget(w)->show(); };
    api_.startDrag = [](void*) {};
    api_.minimize = [](void*) {};
    api_.toggleMaximize = [](void*) {};
    api_.close = [](void*) {};
    api_.setTitleButtonColors = [](void*, uint32_t, uint32_t, uint32_t) {};
    api_.onWindowReady = [](void*, void (*)(void*), void*) {};
    if (adjust) adjust(api_);
    platform::WindowFrame::instance().install(&api_);
  }
  ~WidgetHost() { platform::WindowFrame::instance().install(nullptr); }
  WidgetHost(const WidgetHost&) = delete;
  WidgetHost& operator=(const WidgetHost&) = delete;

  // The widget a table function is called with.
  static QWidget* widget(void* w) { return static_cast<QWidget*>(w); }

 private:
  HcwtHostApi api_{};
};

}  // namespace testing_support
