// The sell form of the order-entry box: limit orders, and TWAP, VWAP and
// trigger orders while algorithmic trading is on. The trade screen hands it
// the stock the user picks (clickStock) while the box shows the sell side.
#pragma once

#include "pages/trade/trade_new/order_form_logic.h"

class TradeNewSellLogic : public OrderFormLogic {
  Q_OBJECT
 public:
  TradeNewSellLogic() : OrderFormLogic(Side::Sell, Kind::Full) {}
};
