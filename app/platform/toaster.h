// Shows a short message over the window. A service found through the
// locator: tests put one of their own (Get::put<Toaster>) to see what is
// asked for.
#pragma once

#include <QString>

namespace platform {

class Toaster {
 public:
  virtual ~Toaster() = default;

  // The overlay's toast by default, or the diagnostic output where no window
  // is. Toasts of one `kind` (by default, of one text) coalesce
  // (Overlay::toast).
  virtual void show(const QString& text, const QString& kind);

  // The registered toaster (the overlay's when none is).
  static Toaster& instance();
  static void toast(const QString& text, const QString& kind = {}) { instance().show(text, kind); }
};

}  // namespace platform
