// The primary display as the screen-information service reports it: width
// and height in the platform's logical units and the scale factor; and the
// area a window may take on a screen. A service found through the locator:
// tests put one that reports other displays (the offscreen platform has only
// one of 800 x 600).
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace platform {

struct DisplayInfo {
  double width = 0;
  double height = 0;
  // Missing when the display reports none.
  std::optional<double> scaleFactor;
};

class ScreenInfo {
 public:
  virtual ~ScreenInfo() = default;

  // The primary display, or nothing with `error` set when there is none. The
  // system's primary screen by default.
  virtual std::optional<DisplayInfo> display(QString* error) const;
  // The part of the screen showing `point` that windows may take (without
  // task bars and docks), in the same units; the primary screen's when no
  // screen shows the point, nothing when there is no screen at all.
  virtual std::optional<QRect> availableArea(QPoint point) const;

  // The registered service (the system's when none is).
  static const ScreenInfo& instance();
  static std::optional<DisplayInfo> primaryDisplay(QString* error) { return instance().display(error); }
};

}  // namespace platform
