/*
 * Points the panel's state at the main window's and passes refreshes on to it.
 */
#include "pages/trade/trade_account/trade_account_logic.h"

#include "pages/main/main_logic.h"

TradeAccountLogic::TradeAccountLogic(MainLogic& main) : main_(main), state_{&main.state()} {}

void TradeAccountLogic::refresh() { main_.unitAssetRefresh(); }
