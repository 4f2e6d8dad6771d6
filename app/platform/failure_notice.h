// Tells the user that a request failed. A service found through the
// locator: tests put one of their own (Get::put<FailureNotice>).
#pragma once

#include <QString>

namespace platform {

class FailureNotice {
 public:
  virtual ~FailureNotice() = default;

  // By default the topmost dialog or loading indicator gives way (it waited
  // for the answer that will not come), then `text` shows as a toast
  // (Toaster).
  virtual void show(const QString& text);

  // The registered notice (the overlay's when none is).
  static FailureNotice& instance();
  static void notify(const QString& text) { instance().show(text); }
};

}  // namespace platform
