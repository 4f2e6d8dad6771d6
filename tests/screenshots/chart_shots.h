// Pictures of the K-line and intraday charts.
#pragma once

#include <QString>

// Renders the charts in the current language into `out`; answers the number
// of pictures written, or -1 when one could not be written.
int renderCharts(const QString& out, const QString& language);
