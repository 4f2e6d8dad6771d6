// Shots of the order-entry box (buy form, buy form with a TWAP order, sell
// form) and the quick-order dialog (buy and sell), each with a stock loaded.
#pragma once

#include <QString>

class MyApp;

// Writes the shots in `language` into `out`; answers how many, or -1 when
// one could not be taken or written.
int renderOrderShots(MyApp& root, const QString& out, const QString& language);
