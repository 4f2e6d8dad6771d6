// The watchlist's pictures: the page in the main window (all markets, one
// market, sorted, empty) and the compact panel.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderWatchlistShots(MyApp& root, const QString& out, const QString& language);
