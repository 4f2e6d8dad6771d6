// What the new-version prompt shows besides its constructor values: whether
// the updater has been started (the application then ends two seconds
// later) and whether it could not be.
#pragma once

struct UpdateFrontState {
  // "立即更新" has started the updater; the prompt offers nothing more.
  bool started = false;
  // The last press found no updater that runs; the terminal keeps running.
  bool startFailed = false;
};
