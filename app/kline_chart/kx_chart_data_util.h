// Pure functions under the charts: reading the market-data server's K-line
// and intraday texts, placing a time in the trading sessions, and the
// indicator series. No state and no Qt objects, so the charts, the stock
// page's live feed and the benchmarks all share one implementation.
//
// Conventions: times are epoch milliseconds in local wall-clock time; a
// "minute" is a minute of the local day (hour x 60 + minute); a bar carries
// the end of its period.
//
// Period of a tab: 1 -> 1 minute, 2 -> 5, 3 -> 10, 4 -> 30, 5 -> 60, 6 -> a
// day; any other tab -> 1 minute. Stock type: 1 Hong Kong, 2 US, 3 Shanghai
// and Shenzhen, 0 for intraday points.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "kline_chart/k_line_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_info.h"
#include "kline_chart/minute_map.h"
#include "kline_chart/trade_sessions.h"

class KxDataUtil {
 public:
  KxDataUtil() = delete;

  static constexpr int kDayTab = 6;

  // --- Parsers ---

  // One K-line text: "close|high|unused|low|open|volume|yyyyMMddHHmmss", more
  // fields ignored. A number that does not parse is 0; fewer than seven
  // fields, or a stamp that is no valid local date and time, is none.
  static std::optional<KLineInfo> parseKLineStr(const QString& text);
  // The intraday text: entries joined by "+", fields by "|". The first entry
  // is "preClose|avgPrice|price|volume|stamp" (with four fields, its second
  // field is the previous close and the price, its first the average); the
  // others are "avgPrice|price|volume|stamp". An entry of fewer than four
  // fields is skipped; a bad stamp is none.
  static std::optional<MinuteChartParamInfo> parseMinuteStr(const QString& text);

  // "HH:mm" as minutes since midnight (the integer before the first ":" x 60
  // + the one after the last); none when either is no integer.
  static std::optional<int> getTimeMinuteCount(const QString& text);
  static int getMinuteCountByMilliseconds(qint64 time);
  static int periodOfTab(int tab);

  // --- Sessions ---

  // True when the time's minute lies in no session.
  static bool isTimeOut(const TradeSessions& sessions, qint64 time);
  // The text of the last session holding the time's minute; "" when none does.
  static QString getChangci(const TradeSessions& sessions, qint64 time);
  // Minutes from the start of the (last) session holding the time, cut to
  // the session's length when the period's slot would run past its end
  // (for US stocks, past the minute after its end); 0 outside the sessions.
  static int getStartTime(const TradeSessions& sessions, qint64 time, int period, int type);
  // The time when a session holds it, else the end of the last session that
  // started before it (seconds kept); none before every session.
  static std::optional<qint64> getJiaoYi(const TradeSessions& sessions, qint64 time);
  // The bar end that a tick belongs to (tab 6: the tick's own time). None
  // when it falls before every session.
  static std::optional<qint64> calTime(const TradeSessions& sessions, qint64 time, int tab, int type);
  // The one-hour bar end of a Hong Kong tick, counted in trading minutes (the
  // hour across the lunch break ends 30 minutes into the afternoon); none
  // when the tick's minute is not in `map`.
  static std::optional<qint64> calTime2(const TradeSessions& sessions, const MinuteMap& map, qint64 time, int tab);
  // The one-hour bar end of a US tick, on the next day when the session runs
  // past midnight; none when the tick's minute is not in `map`.
  static std::optional<qint64> calTime3(const MinuteMap& map, qint64 time, int tab);

  // --- Colours ---

  // The colour of bar `index`: up when it closes above its open, down when
  // below; a bar that closes at its open is up, neutral or down as its close
  // stands against the close before it (0 before the first bar).
  static QRgb getKLineUpDownColor(int index, const QList<KLineInfo>& list);

  // --- Indicators ---

  // The running values of the indicator passes after one bar: what the next
  // bar's values are computed from.
  struct Carry {
    int bars = 0;             // bars taken in (0: nothing yet)
    double maSums[4] = {};    // running sums of the closes for MA5, 10, 20, 30
    double fast = 0, slow = 0, dea = 0;
    double rsiGain = 0, rsiChange = 0;
    double k = 50, d = 50;
  };

  // Fills MA5/10/20/30, BOLL(20, 2), MACD(12, 26, 9), RSI(24) and KDJ(14) of
  // every bar, from the first bar on. Answers the carry after the bar before
  // the last, for calculateLast().
  static Carry calculate(QList<KLineInfo>& list);
  // Recomputes only the last bar, after a quote moved it; `beforeLast` is
  // what calculate() answered for this list.
  static void calculateLast(QList<KLineInfo>& list, const Carry& beforeLast);

  // RSI(7) of the intraday prices; answers the carry after the point before
  // the last, for calcMinuteRSILast().
  static Carry calcMinuteRSI(QList<MinuteInfo>& list);
  static void calcMinuteRSILast(QList<MinuteInfo>& list, const Carry& beforeLast);
};
