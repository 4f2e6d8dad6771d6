/*
 * Derives intraday minutes, daily bars and live quotes from a single price formula, so an
 * instrument's data sets move in the same range around its previous close. Each builder walks the
 * formula at its own positions and then packs the result in its own form: text fields split by '|'
 * for minutes and bars, a protobuf message for quotes. Dates come from the caller and no clock or
 * random number is read, which keeps the pictures comparable between runs.
 */
#include "screenshots/quote_fixtures.h"

#include <QStringList>
#include <cmath>

#include "kline_chart/minute_map.h"
#include "kline_chart/trade_sessions.h"

namespace quote_fixtures {

// A deterministic wiggle of about ±3 % around the previous close.
namespace {

// The two sines reach at most 2.9 % together and the last term adds 0 to 0.24 %, so from position
// 0 up the price stays between 0.971 and 1.0314 times preClose. The id shifts the second wave,
// which gives each instrument its own curve.
double priceAt(const Instrument& s, int i) {
  return s.preClose * (1 + 0.018 * std::sin(i / 17.0) + 0.011 * std::sin(i / 5.3 + s.id) + 0.0004 * (i % 7));
}

QString fixed(double value) { return QString::number(value, 'f', 3); }

}  // namespace

// The day's minutes up to 70 % of the trading time, stamped on `day`
// (sessions after midnight fall on the next calendar day).
RespStockMinute intraday(const Instrument& s, const QDate& day) {
  const TradeSessions sessions = TradeSessions::parse(QString::fromLatin1(s.hours));
  const MinuteMap map(sessions);
  QStringList entries;
  double turnover = 0;
  qint64 volume = 0;
  // Integer division rounds down, and staying below totalMinutes() is what lets the loop
  // dereference minuteAt and sessionAt.
  const int shown = map.totalMinutes() * 7 / 10;
  for (int index = 0; index < shown; ++index) {
    const int minute = *map.minuteAt(index);
    // A later session that begins before the first one has passed midnight. For
    // 21:30-23:59|00:00-04:00, minute 0 is below 1290 and moves to the next day; for Hong Kong,
    // 13:00 is minute 780, not below 570, and stays.
    const bool nextDay = *map.sessionAt(index) > 0 && minute < sessions.list().first().start;
    const QDateTime at(nextDay ? day.addDays(1) : day, QTime(minute / 60, minute % 60));
    const double price = priceAt(s, index);
    // Scatters the quantities between 2000 and 21800 without a random source: index 1 gives 7919 %
    // 23 = 7, so 8300. It is never zero, so the average below can't divide by zero.
    const qint64 qty = 2000 + (index * 7919 % 23) * 900;
    turnover += price * qty;
    volume += qty;
    // Average price so far, price, quantity and time, in this order; only the first entry has the
    // previous close in front.
    const QString tail = QStringLiteral("%1|%2|%3|%4").arg(fixed(turnover / volume), fixed(price)).arg(qty).arg(
        at.toString(QStringLiteral("yyyyMMddHHmmss")));
    entries.append(index == 0 ? fixed(s.preClose) + QLatin1Char('|') + tail : tail);
  }
  RespStockMinute reply;
  reply.code = QStringLiteral("0");
  reply.data.append({entries.join(QLatin1Char('+'))});
  return reply;
}

// 120 daily bars ending on `day`, newest first as the server sends them.
RespStockKLine dailyBars(const Instrument& s, const QDate& day) {
  RespStockKLine reply;
  reply.code = QStringLiteral("0");
  for (int i = 0; i < 120; ++i) {
    // Positions run against i: the newest bar opens at 360 and closes at 362, the oldest at 3 and
    // 5. Read from old to new, the bars follow the curve forwards.
    const double open = priceAt(s, 3 * (120 - i));
    const double close = priceAt(s, 3 * (120 - i) + 2);
    // Widening the larger and the smaller of the two keeps open and close inside the bar's range.
    const double high = std::max(open, close) * 1.012;
    const double low = std::min(open, close) * 0.989;
    const QString stamp = QDateTime(day.addDays(-i), QTime(16, 0)).toString(QStringLiteral("yyyyMMddHHmmss"));
    // Close comes first and open fifth, after high, a constant 0 and low; volume and time end the
    // entry.
    reply.data.append({QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                           .arg(fixed(close), fixed(high), fixed(low), fixed(open))
                           .arg(3000000 + (i * 104729 % 17) * 400000)
                           .arg(stamp)});
  }
  return reply;
}

// The quote of `step` seconds after `start`, its change rounded as the
// server rounds it.
HqMsg::YsHqInfo quoteOf(const Instrument& s, const QDateTime& start, int step) {
  // Rounded to cents before the change is taken, so change and price agree. With 49.00 against
  // 48.35 the change is 0.65 and the rate 1.34, in percent.
  const double last = std::round(priceAt(s, 200 + step) * 100) / 100;
  HqMsg::YsHqInfo q;
  q.set_contractno1(QStringLiteral("%1_%2").arg(QLatin1String(s.code), QLatin1String(s.marketNo)).toStdString());
  q.set_tapidtstamp(start.addSecs(step).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
  q.set_qlastprice(last);
  q.set_qchangevalue(std::round((last - s.preClose) * 1000) / 1000);
  q.set_qchangerate(std::round((last - s.preClose) / s.preClose * 10000) / 100);
  q.set_qpreclosingprice(s.preClose);
  q.set_qopeningprice(s.preClose * 1.004);
  q.set_qhighprice(s.preClose * 1.031);
  q.set_qlowprice(s.preClose * 0.982);
  q.set_qaverageprice(s.preClose * 1.006);
  q.set_qtotalqty(18342600);
  q.set_qtotalturnover(18342600 * s.preClose);
  q.set_qturnoverratio(1.27);
  q.set_qvolratio(0.86);
  q.set_qentrustrate(-12.5);
  q.set_qamplitude(4.9);
  q.set_qcirculationamount(1450000000);
  q.set_qmoneytype(s.currency);
  q.set_qlastqty(100 * (step % 9 + 1));
  // Best level first, one cent apart: around 49.00 the bids run from 48.99 to 48.95 and the asks
  // from 49.01 to 49.05.
  for (int level = 0; level < 5; ++level) {
    q.add_qbidprice(last - 0.01 * (level + 1));
    q.add_qbidqty(1200 * (level + 2) + step * 100);
    q.add_qaskprice(last + 0.01 * (level + 1));
    q.add_qaskqty(900 * (5 - level) + 300);
  }
  return q;
}

}  // namespace quote_fixtures
