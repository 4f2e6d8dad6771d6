/*
 * Reads the session string into start and end minutes, dropping entries it cannot read; hours and
 * minutes are not range-checked, so "25:00" gives 1500, a value MinuteMap leaves unmapped.
 */
#include "kline_chart/trade_sessions.h"

std::optional<int> TradeSessions::minuteOf(QStringView text) {
  const qsizetype first = text.indexOf(u':');
  const qsizetype last = text.lastIndexOf(u':');
  if (first < 0) return std::nullopt;
  bool hoursOk = false, minutesOk = false;
  const int hours = text.left(first).trimmed().toInt(&hoursOk);
  // With one colon both positions agree: "09:30" gives 9 x 60 + 30 = 570.
  const int minutes = text.mid(last + 1).trimmed().toInt(&minutesOk);
  if (!hoursOk || !minutesOk) return std::nullopt;
  return hours * 60 + minutes;
}

TradeSessions TradeSessions::parse(const QString& text) {
  TradeSessions sessions;
  for (QStringView entry : QStringView(text).split(u'|', Qt::SkipEmptyParts)) {
    const qsizetype dash = entry.indexOf(u'-');
    if (dash < 0) continue;
    const std::optional<int> start = minuteOf(entry.left(dash));
    const std::optional<int> end = minuteOf(entry.mid(dash + 1));
    if (!start || !end) continue;
    sessions.list_.append({*start, *end, entry.toString()});
  }
  return sessions;
}
