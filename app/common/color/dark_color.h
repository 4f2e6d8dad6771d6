// The one palette: the dark scheme, by palette key (see palette_entries.h).
#pragma once

#include <QColor>
#include <QHash>
#include <QString>

// Built at the first call, never changed afterwards; 50 entries, every colour
// opaque.
const QHash<QString, QColor>& darkColor();
