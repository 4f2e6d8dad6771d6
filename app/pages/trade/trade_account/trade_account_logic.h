// The account panel's controller: it reads the main window's state and asks
// the main window for a refresh of the unit assets; it keeps nothing of its
// own.
#pragma once

#include "pages/trade/trade_account/trade_account_state.h"
#include "platform/controller.h"

class MainLogic;

class TradeAccountLogic : public platform::Controller {
  Q_OBJECT
 public:
  explicit TradeAccountLogic(MainLogic& main);

  TradeAccountState& state() { return state_; }
  MainLogic& main() { return main_; }

  // Reloads the unit assets and the user info while the account is logged in.
  void refresh();

 private:
  MainLogic& main_;
  TradeAccountState state_;
};
