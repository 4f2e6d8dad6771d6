// The "me" page's pictures in the main window, for each login type, and the
// dialogs and form controls of the account centre: today's rate, the field
// explanations, the labelled inputs, the drop-down with its anchored list.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderMineShots(MyApp& root, const QString& out, const QString& language);
