// The primary display as the screen-information service reports it: width
// and height in the platform's logical units and the scale factor. Tests
// give other displays (the offscreen platform has only one of 800 x 600).
#pragma once

#include <QString>
#include <functional>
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
  using Query = std::function<std::optional<DisplayInfo>(QString* error)>;

  // The primary display, or nothing with `error` set when there is none.
  static std::optional<DisplayInfo> primaryDisplay(QString* error);

  // Tests: answer with `query`; an empty one restores the system's.
  static void setQuery(Query query);
};

}  // namespace platform
