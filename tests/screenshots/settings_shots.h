// Shots of the settings dialog's tabs and dialogs and of the two
// forgotten-password dialogs.
#pragma once

#include <QString>

class MyApp;

// Writes the shots in `language` into `out`; answers how many, or -1 when
// one could not be taken or written.
int renderSettings(MyApp& root, const QString& out, const QString& language);
