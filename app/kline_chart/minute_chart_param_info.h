// What the intraday chart draws: the points, oldest first, the previous close,
// the trading sessions and their minutes, and the price decimals.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "kline_chart/minute_info.h"
#include "kline_chart/minute_map.h"

struct MinuteChartParamInfo {
  QList<MinuteInfo> list;
  std::optional<double> preClose;  // set by the first intraday entry
  QString tradeTime;               // the trade-session string
  int totalMinutes = 0;            // trading minutes over all sessions
  int decimal = 2;
  // The minute map of the feed that built this input; shared, never copied.
  std::shared_ptr<const MinuteMap> map;
};
