// The market quote list's pictures: every market in the main window, and the
// sub-market list open.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderMarketShots(MyApp& root, const QString& out, const QString& language);
