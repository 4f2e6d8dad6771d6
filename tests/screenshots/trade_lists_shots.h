// Shots of the trade screen's lists: orders, positions, the history's three
// sub-tabs with the date-range picker, the lending pool, and the trade
// confirmation dialog.
#pragma once

#include <QString>

class MyApp;

// Writes the shots in `language` into `out`; answers how many, or -1 when
// one could not be taken or written.
int renderTradeListShots(MyApp& root, const QString& out, const QString& language);
