// The financing pictures over the main window: the application panel (open
// and read-only), the contract list with each status selected, and every
// financing dialog.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderFinanceShots(MyApp& root, const QString& out, const QString& language);
