#include "kline_chart/trade_sessions.h"

#include "kline_chart/kx_chart_data_util.h"

TradeSessions TradeSessions::parse(const QString& text) {
  TradeSessions sessions;
  for (QStringView entry : QStringView(text).split(u'|', Qt::SkipEmptyParts)) {
    const qsizetype dash = entry.indexOf(u'-');
    if (dash < 0) continue;
    const std::optional<int> start = KxDataUtil::getTimeMinuteCount(entry.left(dash).toString());
    const std::optional<int> end = KxDataUtil::getTimeMinuteCount(entry.mid(dash + 1).toString());
    if (!start || !end) continue;
    sessions.list_.append({*start, *end, entry.toString()});
  }
  return sessions;
}
