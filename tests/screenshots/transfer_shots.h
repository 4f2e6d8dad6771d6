// The internal transfer's pictures over the main window: the filled form,
// the form with its source-account list open, and the penalty confirmation.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderTransferShots(MyApp& root, const QString& out, const QString& language);
