// Shots of the option enquiry form and of the four option order dialogs
// (open, exercise and the change of each).
#pragma once

#include <QString>

class MyApp;

// Writes the shots in `language` into `out`; answers how many, or -1 when
// one could not be taken or written.
int renderOptionOrderShots(MyApp& root, const QString& out, const QString& language);
