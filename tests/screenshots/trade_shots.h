// The trade screen's pictures in the main window: without a stock, with a
// Hong Kong stock on the intraday and on a K-line tab (account logged in),
// options mode, the algorithmic-order tab and an order's detail.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderTradeShots(MyApp& root, const QString& out, const QString& language);
