/*
 * Turns pipe-separated market texts into bars and intraday points, finds the end of the bar a tick
 * belongs to, and picks a bar's colour. Both parsers read numbers leniently but insist on a valid
 * stamp, since a bar or point without a time cannot be placed. calTime finds a bar end by clock
 * minutes inside a session and then pulls it back into trading hours; calTime2 and calTime3 count
 * positions in a MinuteMap instead, so that breaks between sessions take up no bar time.
 */
#include "kline_chart/kx_chart_data_util.h"

#include <QStringView>
#include <algorithm>

#include "kline_chart/kx_chart_config.h"
#include "utils/common/local_clock.h"

namespace {

constexpr qint64 kMinute = 60 * 1000;

double number(QStringView field) {
  bool ok = false;
  const double value = field.toDouble(&ok);
  return ok ? value : 0;
}

// Text with a decimal part, such as "12.5", is no integer here and also gives 0.
qint64 integer(QStringView field) {
  bool ok = false;
  const qint64 value = field.toLongLong(&ok);
  return ok ? value : 0;
}

// The local time of a 14-digit stamp yyyyMMddHHmmss; none when it is no
// valid date and time.
std::optional<qint64> stampTime(QStringView stamp) {
  using LocalClock::digitsAt;
  const LocalClock::Fields f{digitsAt(stamp, 0, 4), digitsAt(stamp, 4, 2),  digitsAt(stamp, 6, 2),
                             digitsAt(stamp, 8, 2), digitsAt(stamp, 10, 2), digitsAt(stamp, 12, 2)};
  // The smallest of the six fields stands for them all: one negative field rejects the stamp
  // before it is converted.
  if (std::min({f.year, f.month, f.day, f.hour, f.minute, f.second}) < 0) return std::nullopt;
  return LocalClock::fromLocal(f);
}

qint64 wholeMinute(qint64 time) { return time - time % kMinute; }

}  // namespace

std::optional<KLineInfo> KxDataUtil::parseKLineStr(const QString& text) {
  const QList<QStringView> fields = QStringView(text).split(u'|');
  if (fields.size() < 7) return std::nullopt;
  KLineInfo bar;
  bar.close = number(fields[0]);
  bar.high = number(fields[1]);
  bar.low = number(fields[3]);
  bar.open = number(fields[4]);
  bar.volume = integer(fields[5]);
  const std::optional<qint64> time = stampTime(fields[6]);
  // Unlike a bad number, which leaves a 0 in the bar, a bad stamp discards the whole bar.
  if (!time) return std::nullopt;
  bar.timeText = fields[6].toString();
  bar.time = *time;
  return bar;
}

std::optional<MinuteChartParamInfo> KxDataUtil::parseMinuteStr(const QString& text) {
  MinuteChartParamInfo result;
  double previousClose = 0;
  bool first = true;
  for (QStringView entry : QStringView(text).split(u'+')) {
    QList<QStringView> fields = entry.split(u'|');
    // The flag is cleared before the length check, so when the first entry is too short, the
    // second is still read without a previous close.
    const bool carriesPreClose = first;
    first = false;
    if (fields.size() < 4) continue;
    if (carriesPreClose) {
      // Four fields: the second is both the previous close and the price.
      if (fields.size() == 4) {
        // "10|11|500|stamp" becomes "11|10|11|500|stamp": previous close 11, average 10, price 11.
        const QStringView price = fields[1];
        fields.prepend(price);
      }
      result.preClose = number(fields[0]);
      previousClose = *result.preClose;
      // With the previous close gone, the first entry has the same layout as the others.
      fields.removeFirst();
    }
    MinuteInfo point;
    point.avgPrice = number(fields[0]);
    point.price = number(fields[1]);
    point.volume = integer(fields[2]);
    const std::optional<qint64> time = stampTime(fields[3]);
    // One bad stamp drops the points already read too, whereas a short entry costs only itself.
    if (!time) return std::nullopt;
    point.timeText = fields[3].toString();
    point.time = *time;
    point.change = point.price - previousClose;
    // No previous close gives no percentage, never a division by zero.
    if (point.change != 0 && previousClose != 0) {
      // Going through text rounds to two decimals: from 3 to 3.1 is stored as 3.33.
      point.changePercent = QString::number(point.change / previousClose * 100, 'f', 2).toDouble();
    }
    result.list.append(point);
  }
  return result;
}

std::optional<int> KxDataUtil::getTimeMinuteCount(const QString& text) { return TradeSessions::minuteOf(text); }

int KxDataUtil::getMinuteCountByMilliseconds(qint64 time) { return LocalClock::minuteOfDay(time); }

int KxDataUtil::periodOfTab(int tab) {
  switch (tab) {
    case 2: return 5;
    case 3: return 10;
    case 4: return 30;
    case 5: return 60;
    case kDayTab: return 24 * 60;
    default: return 1;
  }
}

bool KxDataUtil::isTimeOut(const TradeSessions& sessions, qint64 time) {
  const int minute = getMinuteCountByMilliseconds(time);
  for (const TradeSession& session : sessions.list())
    if (session.holds(minute)) return false;
  return true;
}

QString KxDataUtil::getChangci(const TradeSessions& sessions, qint64 time) {
  const int minute = getMinuteCountByMilliseconds(time);
  QString text;
  for (const TradeSession& session : sessions.list())
    if (session.holds(minute)) text = session.text;
  return text;
}

int KxDataUtil::getStartTime(const TradeSessions& sessions, qint64 time, int period, int type) {
  const int minute = getMinuteCountByMilliseconds(time);
  int result = 0;
  for (const TradeSession& session : sessions.list()) {
    if (!session.holds(minute)) continue;
    const int offset = minute - session.start;
    // A tick on a slot's edge opens the next slot. With a start of 570 and period 5, minute 577
    // gives 580, but minute 580 gives 585.
    const int slotEnd = minute + period - offset % period;
    const int lastEnd = type == 2 ? session.end + 1 : session.end;
    // For a session from 570 to 720 and period 60, minute 700 would end its slot at 750, so the
    // answer is the length 150, not 130. calTime then adds 60 - 150 % 60 = 30 minutes, reaching
    // 730, which getJiaoYi pulls back to 720 if no session holds it.
    result = slotEnd > lastEnd ? session.end - session.start : offset;
  }
  return result;
}

std::optional<qint64> KxDataUtil::getJiaoYi(const TradeSessions& sessions, qint64 time) {
  const int minute = getMinuteCountByMilliseconds(time);
  std::optional<qint64> result;
  for (const TradeSession& session : sessions.list()) {
    if (session.holds(minute)) return time;
    // Later sessions overwrite earlier ones, so the list must be in time order for the nearest end
    // to win.
    if (minute >= session.start) result = time - qint64(minute - session.end) * kMinute;
  }
  return result;
}

std::optional<qint64> KxDataUtil::calTime(const TradeSessions& sessions, qint64 time, int tab, int type) {
  if (tab == kDayTab) return time;
  const int period = periodOfTab(tab);
  const int intoSlot = getStartTime(sessions, time, period, type) % period;
  return getJiaoYi(sessions, wholeMinute(time + qint64(period - intoSlot) * kMinute));
}

std::optional<qint64> KxDataUtil::calTime2(const TradeSessions& sessions, const MinuteMap& map, qint64 time,
                                           int tab) {
  const int period = periodOfTab(tab);
  const int minute = getMinuteCountByMilliseconds(time);
  int session = 0;
  for (int i = 0; i < sessions.list().size(); ++i)
    if (sessions.list()[i].holds(minute)) session = i;
  const std::optional<int> index = map.indexOf(minute);
  if (!index) return std::nullopt;
  // Each session after the first starts on a minute that ends the one before
  // (12:00 and 13:00 are one bar boundary), so the hour is counted without
  // those minutes: index - session position. The boundary lies in the first
  // session, from the tick's on, whose own position puts it there; this way
  // a bar across the lunch break gets one end (13:30) from the ticks of both
  // its sessions.
  const int counted = *index - session;
  // Suppose the map puts 9:30 at 0, 12:00 at 150 and 13:00 at 151. At period 60, 11:45 counts 135
  // and 13:10 counts 161 - 1 = 160; both give 180, and position 181 in the second session is
  // 13:30.
  const int next = counted - counted % period + period;
  int boundary = -1;
  for (int position = session; position < sessions.list().size() && boundary < 0; ++position)
    if (map.sessionAt(next + position) == position) boundary = next + position;
  // A boundary the map cannot place falls back to its last minute, so the closing bar may be
  // shorter than the period.
  if (!map.minuteAt(boundary)) boundary = map.size() - 1;
  const std::optional<int> end = map.minuteAt(boundary);
  if (!end) return std::nullopt;
  return wholeMinute(time + qint64(*end - minute) * kMinute);
}

std::optional<qint64> KxDataUtil::calTime3(const MinuteMap& map, qint64 time, int tab) {
  const int period = periodOfTab(tab);
  const int minute = getMinuteCountByMilliseconds(time);
  const std::optional<int> index = map.indexOf(minute);
  if (!index) return std::nullopt;
  int boundary = *index - *index % period + period;
  if (!map.minuteAt(boundary)) boundary = map.size() - 1;
  std::optional<int> end = map.minuteAt(boundary);
  if (!end) return std::nullopt;
  // A boundary earlier in the day than the tick lies after midnight.
  if (*end < minute) *end += 24 * 60;
  // For a tick at 23:50 (1430) and an end at 00:30, end has become 1470, which moves the time 40
  // minutes forward into the next day.
  return wholeMinute(time + qint64(*end - minute) * kMinute);
}

QRgb KxDataUtil::getKLineUpDownColor(int index, const QList<KLineInfo>& list) {
  // The index is not checked, so the caller must pass one that lies in the list.
  const KLineInfo& bar = list[index];
  if (bar.close > bar.open) return KxChartConfig::upColor;
  if (bar.close < bar.open) return KxChartConfig::dnColor;
  const double previous = index > 0 ? list[index - 1].close : 0;
  if (bar.close > previous) return KxChartConfig::upColor;
  return bar.close == previous ? KxChartConfig::pColor : KxChartConfig::dnColor;
}
