// Shots of the algorithmic order's confirmation (TWAP and trigger), the
// sub-order warning and the pick list.
#pragma once

#include <QString>

class MyApp;

// Writes the shots in `language` into `out`; answers how many, or -1 when
// one could not be taken or written.
int renderAlgoShots(MyApp& root, const QString& out, const QString& language);
