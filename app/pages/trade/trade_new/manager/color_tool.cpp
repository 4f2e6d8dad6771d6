/*
 * Each getter builds its own TdColorConfig and returns one of its colours by value. Nothing is
 * kept here, so the palette is asked again on each call, and a caller that stores the result holds
 * the colour as it was at that moment.
 */
#include "pages/trade/trade_new/manager/color_tool.h"

#include "common/color/td_color_config.h"

QColor TradeColorTool::titleColor() const { return TdColorConfig().COLOR_FFFFFF_2222222; }
QColor TradeColorTool::leftTextColor() const { return TdColorConfig().HASH_COLOR_C5CDD8_555555; }
QColor TradeColorTool::bgColor() const { return TdColorConfig().COLOR_1E1F22_FFFFFF; }
QColor TradeColorTool::popBgColor() const { return TdColorConfig().COLOR_2A2E34_F7F9FB; }
QColor TradeColorTool::borderColor() const { return TdColorConfig().HASH_COLOR_4F535A_B9B9B9; }
QColor TradeColorTool::hitStringColor() const { return TdColorConfig().HASH_COLOR_67737D_A5ADB5; }
QColor TradeColorTool::fieldColor() const { return TdColorConfig().COLOR_EEEEEE_222222; }
QColor TradeColorTool::topBgColor() const { return TdColorConfig().COLOR_292D32_EEF1F3; }
QColor TradeColorTool::disableBorderColor() const { return TdColorConfig().HASH_COLOR_323436_DCDCDC; }
QColor TradeColorTool::bgLineColor() const { return TdColorConfig().COLOR_111111_EEF1F3; }
