// The capital-flow tab of the "me" page in each of its three layouts, its
// drop-down of kinds, the date-range picker, and the statement dialog.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderFlowShots(MyApp& root, const QString& out, const QString& language);
