// A host window that records what the application asks of it, installed into
// the window frame for as long as it lives; close() also records the
// preference "isRunning" as it is at that moment.
#pragma once

#include <optional>

#include "host_api.h"
#include "platform/window_frame.h"
#include "utils/shared_prefs/shared_prefs.h"

struct RecordingHost {
  int drags = 0;
  int minimizes = 0;
  int toggles = 0;
  int closes = 0;
  std::optional<bool> runningAtClose;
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
      host->runningAtClose = SharedPrefs::getBool(PrefKeys::isRunning, true);
    };
    api.setTitleButtonColors = [](void*, uint32_t, uint32_t, uint32_t) {};
    api.onWindowReady = [](void*, void (*)(void*), void*) {};
    platform::WindowFrame::instance().install(&api);
  }
  ~RecordingHost() { platform::WindowFrame::instance().install(nullptr); }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;
};
