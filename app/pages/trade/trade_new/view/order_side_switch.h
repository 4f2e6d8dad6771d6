// The buy/sell switch over the order forms (the order-entry box and the
// quick-order dialog): the shared tab strip with the titles as translation
// keys, the chosen side on the accent colour; a click hands the side's index
// to the shell, which passes it back (setSelected).
#pragma once

#include <QStringList>
#include <functional>

class ButtonSwitchPage;
class QWidget;

namespace OrderSideSwitch {

constexpr int kHeight = 30;
constexpr int kItemWidth = 90;
constexpr int kRadius = 2;

ButtonSwitchPage* create(const QStringList& titleKeys, int selected, std::function<void(int)> onChanged,
                         QWidget* parent);

}  // namespace OrderSideSwitch
