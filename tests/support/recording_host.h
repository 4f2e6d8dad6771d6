// A host window that records what the application asks of it, installed into
// the window frame for the life of the object (see platform/window_frame.h).
#pragma once

#include <functional>

#include "host_api.h"
#include "platform/window_frame.h"

namespace testing_support {

struct RecordingHost {
  int drags = 0;
  int minimizes = 0;
  int toggles = 0;
  int closes = 0;
  // Runs inside close(), to look at the application as it is at that moment.
  std::function<void()> atClose;
  HcwtHostApi api{};

  RecordingHost() {
    api.version = HCWT_HOST_API_VERSION;
    api.structSize = sizeof(HcwtHostApi);
    api.window = this;
    api.setMinimumSize = [](void*, int, int) {};
    api.setSize = [](void*, int, int) {};
    api.center = [](void*) {};
    api.setTitle = [](void*, const char*) {};
    api.show = [](void*) {};
    api.startDrag = [](void* w) { ++static_cast<RecordingHost*>(w)->drags; };
    api.minimize = [](void* w) { ++static_cast<RecordingHost*>(w)->minimizes; };
    api.toggleMaximize = [](void* w) { ++static_cast<RecordingHost*>(w)->toggles; };
    api.close = [](void* w) {
      auto* host = static_cast<RecordingHost*>(w);
      ++host->closes;
      if (host->atClose) host->atClose();
    };
    api.setTitleButtonColors = [](void*, uint32_t, uint32_t, uint32_t) {};
    api.onWindowReady = [](void*, void (*)(void*), void*) {};
    platform::WindowFrame::instance().install(&api);
  }
  ~RecordingHost() { platform::WindowFrame::instance().install(nullptr); }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;
};

}  // namespace testing_support
