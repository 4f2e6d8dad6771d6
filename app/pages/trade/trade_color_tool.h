// Colours shared by the order and option forms.
#pragma once

#include <QColor>

class TradeColorTool {
 public:
  // The text colour of input fields (palette key "COLOR_EEEEEE_222222").
  static QColor fieldColor();
};
