// Shots of the option tabs (enquiry list with an opened enquiry, positions,
// order list with its pager, history) and of the contract and order details.
#pragma once

#include <QString>

class MyApp;

// Writes the shots in `language` into `out`; answers how many, or -1 when
// one could not be taken or written.
int renderOptionListShots(MyApp& root, const QString& out, const QString& language);
