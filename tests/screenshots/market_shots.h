// The market quote list's pictures: every market in the main window, and the
// sub-market list open.
#pragma once

#include <QString>

class MyApp;
class StockInfo;
struct SplashState;
namespace HqMsg {
class YsHqInfo;
}

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderMarketShots(MyApp& root, const QString& out, const QString& language);

// What the other quote lists' pictures share.
namespace market_shots {

// Made-up stocks for the six exchanges, filed in the start-up caches (once).
void fillStocks(SplashState& splash);
// A quote for `stock`, its `step` of a deterministic walk.
HqMsg::YsHqInfo quoteOf(const StockInfo& stock, int step);

}  // namespace market_shots
