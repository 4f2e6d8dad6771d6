// The message centre with a list of notices, its filter pop-up and a
// notice's detail; the new-version prompt, optional and forced.
#pragma once

#include <QString>

class MyApp;

// Writes the pictures into `out` for `language`; answers how many, or -1.
int renderMessageShots(MyApp& root, const QString& out, const QString& language);
