// The application's palette holder. The theme is always dark, so there is
// exactly one holder and nothing switches palettes at run time.
#pragma once

#include "common/color/abs_theme_color_config.h"

class TdThemeColor : public AbsThemeColorConfig {
 public:
  // The process-wide holder, created at its first use.
  static TdThemeColor& instance();

 private:
  TdThemeColor() = default;
};
