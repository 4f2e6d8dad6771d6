// Seeded random-walk prices of one instrument: today's minutes up to the
// current time, the minutes and days before, and the snapshot quote. Every
// value follows from the instrument's seed and the date, so two runs with the
// same seed at the same moment answer the same.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <vector>

#include "market.h"

namespace sandbox {

// Price step and rounding of an instrument's prices.
double tickSize(const Instrument& instrument, double price);
int priceDecimals(const Instrument& instrument);
double roundToTick(const Instrument& instrument, double price);
// The highest price the house takes for an instrument of the market, in its
// currency: the top of the market's price-step table.
double highestPrice(const Instrument& instrument);
// The price-step table served with a stock's trading rules: segments
// "lo,hi,step" joined by ";", the first segment holding a price giving its step.
QString priceStepTable(const Instrument& instrument);
// Why the house refuses a limit price for the instrument: not a positive
// finite number, above the market's highest price, more decimals than the
// market quotes, or off the step of the table's band for it. Empty when the price may be taken.
QString limitPriceFault(const Instrument& instrument, double price);

// The trading periods of a market family, as minutes from the midnight that
// begins the trading day. A session past midnight runs beyond 1440: the US
// day opens at 21:30 and trades on until 04:00 of the next date.
struct TradingSessions {
  QList<QPair<int, int>> ranges;  // [start, end) minute of the trading day

  int totalMinutes() const;
  // Minute of the day at which the trading minute `index` (from 0) ends.
  int endOfMinute(int index) const;
  // Trading minutes begun by the minute of the day `minuteOfDay` (0 before the open).
  int begun(int minuteOfDay) const;
  // "09:30-11:30|13:00-15:00"; a day across midnight is cut there, as the
  // quote service sends it: "21:30-23:59|00:00-04:00".
  QString text() const;
};
const TradingSessions& sessionsOf(Family family);

// The trading day that local time `now` falls in, and its minute of that day:
// before the close of a session past midnight, the night still belongs to the
// day that opened the evening before.
struct TradingMoment {
  QDate day;
  int minute = 0;  // from the day's midnight; over 1439 after midnight
};
TradingMoment tradingMoment(const TradingSessions& sessions, const QDateTime& now);

struct MinutePoint {
  double price = 0;
  qint64 volume = 0;
};

struct Bar {
  QDateTime end;  // the bar is stamped with its end
  double open = 0;
  double high = 0;
  double low = 0;
  double close = 0;
  qint64 volume = 0;
  double amount = 0;
};

struct Quote {
  QDateTime time;
  double open = 0, last = 0, high = 0, low = 0, preClose = 0, average = 0;
  qint64 totalQty = 0;
  double turnover = 0;
  std::vector<double> bidPrices, askPrices;  // five levels for stocks, none for indexes and sectors
  std::vector<qint64> bidQtys, askQtys;
  double changeValue = 0, changeRate = 0, amplitude = 0;
  double turnoverRatio = 0, volRatio = 0, entrustRate = 0;
  double limitUp = 0, limitDown = 0;
  double marketValue = 0;
};

class PriceModel {
 public:
  PriceModel(const Instrument& instrument, QDate today);

  // Date of the trading day `back` days before today (0 is today; weekends skipped before today).
  QDate dayDate(int back) const;
  // Every trading minute of that day.
  std::vector<MinutePoint> dayMinutes(int back) const;
  // The close of the trading day before day `back`.
  double previousClose(int back) const;

  const Instrument& instrument() const { return instrument_; }
  const TradingSessions& sessions() const { return sessions_; }

 private:
  double closeOf(int back) const;  // back >= 1
  double openOf(int back) const;

  const Instrument& instrument_;
  const TradingSessions& sessions_;
  QDate today_;
  mutable std::vector<double> closes_;  // closes_[k]: close of day k back (index 0 unused)
};

// The instrument's quote at `now` (local time).
Quote quoteAt(const Instrument& instrument, const QDateTime& now);
// The last `limit` bars of the period `klineType` (1, 5, 10, 30, 60 minutes;
// 24 day; 168 week; 720 month), oldest first; empty for another period.
std::vector<Bar> klineBars(const Instrument& instrument, int klineType, int limit, const QDateTime& now);
bool isKlineType(int klineType);
// Today's minutes up to `now`: "preClose|avg|price|volume|stamp+avg|price|volume|stamp+..."
QString intradayText(const Instrument& instrument, const QDateTime& now);
// "close|high|amount|low|open|volume|yyyyMMddHHmmss"
QString klineText(const Instrument& instrument, const Bar& bar);

}  // namespace sandbox
