// The bank cards' pictures over the main window: the tab with its cards, the
// personal card dialog (a listed bank, the other bank, its bank picker and
// the help on the details), the e-mail code dialogs of a save and a removal,
// the institutional account dialog and both card views.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderBankCardShots(MyApp& root, const QString& out, const QString& language);
