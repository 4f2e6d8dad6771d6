// The deposit dialogs: the list of notices (with entries and empty), the
// notice filled in with a proof, its card pop-up, and the house's receiving
// account over it.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderDepositShots(MyApp& root, const QString& out, const QString& language);
