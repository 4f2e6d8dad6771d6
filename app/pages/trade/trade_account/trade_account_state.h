// The account panel's state: the main window's, which holds the login type,
// the stock trading account's row and the HKD and CNH unit assets.
#pragma once

struct MainState;

struct TradeAccountState {
  MainState* mainState = nullptr;
};
