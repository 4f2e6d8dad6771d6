/*
 * Dresses the shared tab strip in the order forms' colours and sizes and hands it back ready to be
 * laid out. The colours are read once, while the strip is built, and clicks go straight to the
 * caller's callback.
 */
#include "pages/trade/trade_new/view/order_side_switch.h"

#include "common/color/fixed_colors.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "widgets/button_switch_page.h"

namespace OrderSideSwitch {

ButtonSwitchPage* create(const QStringList& titleKeys, int selected, std::function<void(int)> onChanged,
                         QWidget* parent) {
  const TradeColorTool colors;
  ButtonSwitchPage::Style style;
  style.background = colors.bgColor();
  style.textColor = colors.leftTextColor();
  style.selectedBackground = TdFixedColors::accent();
  style.selectedTextColor = TdFixedColors::textOnAccent();
  style.borderColor = colors.bgLineColor();
  style.itemWidth = kItemWidth;
  style.itemHeight = kHeight;
  style.radius = kRadius;
  auto* strip = new ButtonSwitchPage(titleKeys, selected, std::move(onChanged), style, parent);
  strip->setObjectName(QStringLiteral("orderSideSwitch"));
  // Fixed at the size the strip asks for, so a layout neither stretches nor squeezes it.
  strip->setFixedSize(strip->sizeHint());
  strip->setCursor(Qt::PointingHandCursor);
  return strip;
}

}  // namespace OrderSideSwitch
