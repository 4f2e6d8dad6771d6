// The stock page's pictures: a Hong Kong, a US and a Shanghai stock, each on
// the intraday and the daily K-line tab, in the main window.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderStockShots(MyApp& root, const QString& out, const QString& language);
