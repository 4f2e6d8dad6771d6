// The field text colour now lives with the common colours (TdColors); this
// name stays only until the shared choose-button widget reads it from there.
#pragma once

#include "common/color/td_colors.h"

class TradeColorTool {
 public:
  static QColor fieldColor() { return TdColors::fieldColor(); }
};
