// The sell form of the order-entry box: limit orders, and TWAP, VWAP and
// trigger orders while algorithmic trading is on. The trade screen hands it
// every stock it shows (clickStock), whichever side the box shows.
#pragma once

#include "pages/trade/trade_new/order_form_logic.h"

class TradeNewSellLogic : public OrderFormLogic {
  Q_OBJECT
 public:
  TradeNewSellLogic() : OrderFormLogic(Side::Sell, Kind::Full) {}
};
