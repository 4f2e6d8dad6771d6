// What the K-line chart draws: the bars, oldest first, the price decimals of
// its texts and the selected period tab.
#pragma once

#include <QList>

#include "kline_chart/k_line_info.h"

struct KLineChartParamInfo {
  QList<KLineInfo> list;
  int decimal = 2;
  int tab = 1;
};
