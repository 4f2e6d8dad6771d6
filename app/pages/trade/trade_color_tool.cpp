/*
 * Asks the theme for the colour by name at each call.
 */
#include "pages/trade/trade_color_tool.h"

#include "common/color/td_theme_color.h"

QColor TradeColorTool::fieldColor() {
  return TdThemeColor::instance().configColor(QStringLiteral("COLOR_EEEEEE_222222"));
}
