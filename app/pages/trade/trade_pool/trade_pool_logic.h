// The lending pool's controller: loads the stocks the house lends for short
// selling (at start, on the refresh button and on every pushed lending
// change), sorts them by code and hands a clicked line's stock to the trade
// screen.
#pragma once

#include "pages/trade/trade_pool/trade_pool_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class TradePoolLogic : public platform::Controller {
  Q_OBJECT
 public:
  TradePoolState& state() { return state_; }
  const TradePoolState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  void getPoolList();
  void sortCode();
  void onPoolClick(int line);
  void resetSelected(int line);

 private:
  TradePoolState state_;
  Subscription streamOrder_;
};
