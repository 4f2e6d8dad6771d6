/*
 * Generates made-up but repeatable market data from an instrument's seed and previous close, and
 * checks limit prices against tick rules. A clock time is first turned into a trading day and
 * minute, PriceModel then builds the whole day's minute path, and the quote, bar and text
 * functions show only the minutes that have begun. Since today's path is drawn in full and then
 * cut, later calls on the same day add minutes without changing earlier ones. Past days are
 * counted back from the model's day, with closes derived backwards from the instrument's preClose.
 * Sessions may run past midnight, so minute numbers can exceed 1440.
 */
#include "price_model.h"

#include <algorithm>
#include <cmath>

#include "rng.h"

namespace sandbox {

namespace {

// Mixed into each seed so that returns, gaps, paths, volumes and order book draw from separate
// random streams. The values must stay distinct, and changing one changes the data generated from
// it.
enum Salt : std::uint64_t { kDailyReturn = 11, kGap = 12, kPath = 13, kVolume = 14, kBook = 15 };

double round2(double value) { return std::round(value * 100) / 100; }

TradingSessions makeSessions(std::initializer_list<QPair<int, int>> ranges) {
  TradingSessions sessions;
  for (const auto& range : ranges) sessions.ranges.append(range);
  return sessions;
}

// Minutes in a day. A session minute at or above this belongs to the calendar day after the
// trading day, so 1560 means 02:00 the next morning.
constexpr int kDay = 24 * 60;

QString hhmm(int minuteOfDay) {
  minuteOfDay %= kDay;
  return QStringLiteral("%1:%2").arg(minuteOfDay / 60, 2, 10, QLatin1Char('0')).arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
}

// The local date and time `minute` minutes after the midnight that begins `date`.
QDateTime at(QDate date, int minute) {
  // Carries whole days into the date, because QTime accepts no hour above 23: minute 1680 becomes
  // 04:00 on the following date.
  return QDateTime(date.addDays(minute / kDay), QTime(minute % kDay / 60, minute % 60));
}

// Daily limit of Shanghai/Shenzhen stocks: 20% on the growth boards, 10% elsewhere.
double limitRatio(const Instrument& instrument) {
  if (instrument.family != Family::China || instrument.kind != Kind::Stock) return 0;
  return instrument.code.startsWith(QLatin1String("30")) || instrument.code.startsWith(QLatin1String("68")) ? 0.2
                                                                                                            : 0.1;
}

// Folds the minutes [from, to) into one bar. The range must hold at least one minute, since the
// open and close are read without a check.
Bar barOf(const std::vector<MinutePoint>& minutes, int from, int to, QDateTime end) {
  Bar bar;
  bar.end = std::move(end);
  bar.open = minutes[std::size_t(from)].price;
  bar.close = minutes[std::size_t(to - 1)].price;
  bar.high = bar.low = bar.open;
  for (int i = from; i < to; ++i) {
    const MinutePoint& point = minutes[std::size_t(i)];
    bar.high = std::max(bar.high, point.price);
    bar.low = std::min(bar.low, point.price);
    bar.volume += point.volume;
    bar.amount += point.price * double(point.volume);
  }
  return bar;
}

// Bars of `period` minutes over the first `visible` minutes of one day; a bar
// never spans a break between sessions and is stamped with the end of its slot.
std::vector<Bar> minuteBars(const PriceModel& model, int back, int period, int visible) {
  const std::vector<MinutePoint> minutes = model.dayMinutes(back);
  const QDate date = model.dayDate(back);
  std::vector<Bar> bars;
  // Index into the day's minutes at which the current session starts; the minutes vector has no
  // gap for breaks.
  int offset = 0;
  for (const auto& [start, end] : model.sessions().ranges) {
    const int length = end - start;
    // The last slot of a session may be short. Hong Kong's 150-minute morning in 60-minute bars
    // gives slots ending at 10:30, 11:30 and 12:00, and the afternoon starts afresh at 13:00.
    for (int slot = 0; slot * period < length; ++slot) {
      const int from = offset + slot * period;
      const int to = offset + std::min(length, (slot + 1) * period);
      if (from >= visible) return bars;
      // The data stops at `visible`, but the stamp is the slot's full end, so a 5-minute bar begun
      // at 09:30 reads 09:35 from its first minute on.
      bars.push_back(barOf(minutes, from, std::min(to, visible), at(date, start + std::min(length, (slot + 1) * period))));
    }
    offset += length;
  }
  return bars;
}

// At least one minute is shown even before the open, so callers can build a bar and read a last
// price without an empty case.
int visibleMinutes(const TradingSessions& sessions, const TradingMoment& moment) {
  return std::clamp(sessions.begun(moment.minute), 1, sessions.totalMinutes());
}

}  // namespace

double tickSize(const Instrument& instrument, double price) {
  double tick = 0.01;
  if (instrument.family == Family::HongKong && instrument.kind == Kind::Stock) {
    if (price < 0.25) tick = 0.001;
    else if (price < 0.5) tick = 0.005;
    else if (price < 10) tick = 0.01;
    else if (price < 20) tick = 0.02;
    else if (price < 100) tick = 0.05;
    else if (price < 200) tick = 0.1;
    else if (price < 500) tick = 0.2;
    else tick = 0.5;
  }
  // The tick is never finer than the last decimal the instrument shows: a two-decimal Hong Kong
  // stock at 0.20 steps by 0.01, not 0.001.
  return std::max(tick, priceDecimals(instrument) == 3 ? 0.001 : 0.01);
}

int priceDecimals(const Instrument& instrument) { return instrument.stockType == 6 ? 3 : 2; }

// Moves a price to the nearest tick, but never below one tick. With a tick of 0.1, 150.26 is
// 1502.6 ticks, rounds to 1503 and gives 150.3.
double roundToTick(const Instrument& instrument, double price) {
  const double tick = tickSize(instrument, price);
  const double scale = priceDecimals(instrument) == 3 ? 1000.0 : 100.0;
  const double stepped = std::max(tick, std::round(price / tick) * tick);
  // Multiplying by the tick can leave a binary residue, so the result is rounded again to the
  // instrument's decimals.
  return std::round(stepped * scale) / scale;
}

double highestPrice(const Instrument&) {
  // Every market stops at the same price; a limit above it is a typing
  // fault, and it keeps price x quantity far inside what the books can hold.
  return 100000;
}

// Segments of "low,high,step" joined by semicolons, in rising order. limitPriceFault parses this
// same text through stepOf, so a change of format must be made in both places.
QString priceStepTable(const Instrument& instrument) {
  const QString top = QString::number(highestPrice(instrument), 'f', 0);
  if (instrument.family == Family::HongKong)
    return QStringLiteral("0,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02;20,100,0.05;100,200,0.1;"
                          "200,500,0.2;500,%1,0.5")
        .arg(top);
  return QStringLiteral("0,%1,%2").arg(top, instrument.stockType == 6 ? QStringLiteral("0.001") : QStringLiteral("0.01"));
}

namespace {

// The step of a price by the table, read as the terminal reads it: the first
// segment with lo <= price <= hi, else the last segment's step, else 0.01.
double stepOf(const QString& table, double price) {
  const QStringList segments = table.split(QLatin1Char(';'));
  double step = 0;
  for (const QString& segment : segments) {
    const QStringList parts = segment.split(QLatin1Char(','));
    if (parts.size() != 3) continue;
    // Neighbouring segments share a bound and the first match wins, so exactly 20 in the Hong Kong
    // table takes the step 0.02, not 0.05.
    if (parts[0].trimmed().toDouble() <= price && price <= parts[1].trimmed().toDouble()) {
      step = parts[2].trimmed().toDouble();
      break;
    }
  }
  if (step <= 0) {
    const QStringList last = segments.last().split(QLatin1Char(','));
    if (last.size() == 3) step = last[2].trimmed().toDouble();
  }
  return step > 0 ? step : 0.01;
}

// Whether `value` is a whole number of `unit`s, allowing for the binary
// representation of decimal prices.
bool wholeMultiple(double value, double unit) {
  const double units = value / unit;
  // The tolerance is in units, not in price: 0.3 / 0.1 comes out slightly under 3 in binary and
  // still counts as whole.
  return std::abs(units - std::round(units)) < 1e-6;
}

}  // namespace

// Returns the message for the first rule the price breaks, or an empty string when it breaks none.
// The order matters: the later checks divide and round, so they need a finite, positive price
// within range.
QString limitPriceFault(const Instrument& instrument, double price) {
  if (!std::isfinite(price) || !(price > 0)) return QStringLiteral("委托价格必须大于0");
  const double highest = highestPrice(instrument);
  if (price > highest) return QStringLiteral("委托价格不能高于%1").arg(QString::number(highest, 'f', 0));
  const int decimals = priceDecimals(instrument);
  const double unit = std::pow(10.0, -decimals);
  const double step = stepOf(priceStepTable(instrument), price);
  // Below the lowest price the stock can be quoted at (one step, and one unit
  // of its last decimal) a price is no multiple of either, however close to
  // zero the tolerance of the checks below lets it come.
  const double lowest = std::max(step, unit);
  // With a lowest price of 0.01, 0.004 rounds to 0 units and is refused here, while 0.006 rounds
  // to 1 and is left to the decimals check, which refuses it.
  if (std::round(price / lowest) < 1)
    return QStringLiteral("委托价格不能低于%1").arg(QString::number(lowest, 'f', decimals));
  if (!wholeMultiple(price, unit))
    return QStringLiteral("委托价格最多%1位小数").arg(decimals);
  // Decimals alone are not enough: 12.35 has two, but at a step of 0.02 it is 617.5 steps and is
  // refused.
  if (!wholeMultiple(price, step))
    return QStringLiteral("委托价格须为最小变动价位%1的整数倍").arg(QString::number(step, 'f', decimals));
  return {};
}

int TradingSessions::totalMinutes() const {
  int total = 0;
  for (const auto& [start, end] : ranges) total += end - start;
  return total;
}

// Maps a zero-based trading minute to the clock minute at which it ends, skipping breaks. In
// China's sessions index 119 ends at 11:30 and index 120 at 13:01. An index past the day gives the
// final close.
int TradingSessions::endOfMinute(int index) const {
  for (const auto& [start, end] : ranges) {
    if (index < end - start) return start + index + 1;
    index -= end - start;
  }
  return ranges.isEmpty() ? 0 : ranges.last().second;
}

// Counts trading minutes begun, including the one in progress, hence the + 1: 09:30 in China
// already gives 1. At 12:00 the morning is clamped to 120 and the afternoon to 0.
int TradingSessions::begun(int minuteOfDay) const {
  int count = 0;
  for (const auto& [start, end] : ranges) count += std::clamp(minuteOfDay - start + 1, 0, end - start);
  return count;
}

QString TradingSessions::text() const {
  QStringList parts;
  for (const auto& [start, end] : ranges)
    parts.append(hhmm(start) + QLatin1Char('-') + (end == kDay ? QStringLiteral("23:59") : hhmm(end)));
  return parts.join(QLatin1Char('|'));
}

TradingMoment tradingMoment(const TradingSessions& sessions, const QDateTime& now) {
  const int minute = now.time().hour() * 60 + now.time().minute();
  // Minutes after midnight that still belong to the previous trading day: 240 for New York. It is
  // negative for sessions that close before midnight, so those never take the branch below.
  const int nightEnd = sessions.ranges.isEmpty() ? 0 : sessions.ranges.last().second - kDay;
  // 02:00 on a Tuesday becomes Monday, minute 1560, which matches the New York range that runs
  // from 1440 to 1680.
  if (minute < nightEnd) return {now.date().addDays(-1), minute + kDay};
  return {now.date(), minute};
}

const TradingSessions& sessionsOf(Family family) {
  // Local clock times of a terminal in Hong Kong; the sandbox trades every
  // market on the machine's clock, so New York's day runs through the night.
  static const TradingSessions hongKong = makeSessions({{9 * 60 + 30, 12 * 60}, {13 * 60, 16 * 60}});
  // Split at midnight into two adjoining ranges with no break between them. The second keeps
  // counting past 1440 so that minutes rise through the whole trading day.
  static const TradingSessions us = makeSessions({{21 * 60 + 30, kDay}, {kDay, kDay + 4 * 60}});
  static const TradingSessions china = makeSessions({{9 * 60 + 30, 11 * 60 + 30}, {13 * 60, 15 * 60}});
  switch (family) {
    case Family::HongKong: return hongKong;
    case Family::Us: return us;
    case Family::China: return china;
  }
  return china;
}

PriceModel::PriceModel(const Instrument& instrument, QDate today)
    : instrument_(instrument), sessions_(sessionsOf(instrument.family)), today_(today) {}

// Steps back over weekends only: from a Monday, 1 back is Friday. Zero returns the model's day
// unchanged.
QDate PriceModel::dayDate(int back) const {
  QDate date = today_;
  for (int k = 0; k < back; ++k) {
    do {
      date = date.addDays(-1);
    } while (date.dayOfWeek() > 5);
  }
  return date;
}

// Extends the cached closes backwards until day `back` is there. Each older close depends on the
// one after it, so the list can only be filled in order.
double PriceModel::closeOf(int back) const {
  // Index 0 is a placeholder, as today has no fixed close, and callers must not use it as a price.
  // Index 1 is yesterday's close, so quotes agree with the instrument's preClose.
  if (closes_.empty()) closes_ = {0.0, instrument_.preClose};
  while (int(closes_.size()) <= back) {
    const int k = int(closes_.size()) - 1;
    Rng rng(Rng::mix({instrument_.seed, kDailyReturn, std::uint64_t(k)}));
    double change = rng.normal() * instrument_.volatility;
    // A day of a limited stock stays inside its limit.
    const double limit = limitRatio(instrument_);
    // Nine tenths of the limit leaves room for tick rounding: a 10% stock moves between -9% and
    // +9% from close to close. The logs are needed because `change` is a log return.
    if (limit > 0) change = std::clamp(change, std::log(1 - limit * 0.9), std::log(1 + limit * 0.9));
    // Undoes day k's return to reach the close before it: a close of 102.02 after a 2% rise gives
    // 100.00.
    closes_.push_back(roundToTick(instrument_, closes_.back() / std::exp(change)));
  }
  return closes_[std::size_t(back)];
}

double PriceModel::previousClose(int back) const { return closeOf(back + 1); }

// The overnight gap is drawn at a quarter of the daily volatility around the previous close.
double PriceModel::openOf(int back) const {
  Rng rng(Rng::mix({instrument_.seed, kGap, std::uint64_t(back)}));
  return previousClose(back) * std::exp(rng.normal() * instrument_.volatility * 0.25);
}

// Builds every minute of the day, whatever the clock says; callers cut today's part themselves.
// The walk is drawn first, then bent, limited and rounded to ticks.
std::vector<MinutePoint> PriceModel::dayMinutes(int back) const {
  const int n = sessions_.totalMinutes();
  // Independent steps add up by their squares, so dividing by the root of the minute count makes a
  // full day's walk spread by about the daily volatility.
  const double step = instrument_.volatility / std::sqrt(double(n));
  Rng path(Rng::mix({instrument_.seed, kPath, std::uint64_t(back)}));
  std::vector<double> raw(static_cast<std::size_t>(n));
  raw[0] = openOf(back);
  for (int i = 1; i < n; ++i) raw[std::size_t(i)] = raw[std::size_t(i - 1)] * std::exp(path.normal() * step);

  // Past days end on their close; today walks freely within the daily limit.
  const double close = back > 0 ? closeOf(back) : 0;
  const double preClose = previousClose(back);
  const double limit = limitRatio(instrument_);
  // Volumes have their own stream, so changing how they are drawn leaves the prices as they were.
  Rng volumes(Rng::mix({instrument_.seed, kVolume, std::uint64_t(back)}));
  const double perMinute = instrument_.dailyVolume / n;
  std::vector<MinutePoint> minutes(static_cast<std::size_t>(n));
  // Past days bend their walk so that it ends on the day's close.
  const double bend = back > 0 && n > 1 ? std::pow(close / raw[std::size_t(n - 1)], 1.0 / (n - 1)) : 1.0;
  double bent = 1.0;
  for (int i = 0; i < n; ++i, bent *= bend) {
    double price = raw[std::size_t(i)] * bent;
    if (limit > 0) price = std::clamp(price, preClose * (1 - limit), preClose * (1 + limit));
    minutes[std::size_t(i)].price = roundToTick(instrument_, price);
    // Busier at the open and the close.
    const double x = n > 1 ? double(i) / (n - 1) * 2 - 1 : 0;
    // x runs from -1 at the open to 1 at the close. The mean of 1 + 1.5x² over that range is 1.5,
    // so dividing by it keeps the day's total near dailyVolume, with about 1.67 times the average
    // at the ends and 0.67 midway.
    const double shape = (1 + 1.5 * x * x) / 1.5;
    // Subtracting 0.18, half of 0.6 squared, cancels the upward bias of the exponential, so the
    // noise averages 1.
    const double volume = perMinute * shape * std::exp(volumes.normal() * 0.6 - 0.18);
    const int lot = std::max(1, instrument_.lot);
    // Rounded to whole lots, so a quiet minute of a large-lot instrument can have zero volume.
    minutes[std::size_t(i)].volume = std::llround(volume / lot) * lot;
  }
  // Rounding and the repeated multiplication may miss the close by a tick; setting it makes the
  // day end exactly where the next day's previousClose starts.
  if (back > 0) minutes.back().price = close;
  return minutes;
}

Quote quoteAt(const Instrument& instrument, const QDateTime& now) {
  const TradingSessions& sessions = sessionsOf(instrument.family);
  const TradingMoment moment = tradingMoment(sessions, now);
  const PriceModel model(instrument, moment.day);
  const std::vector<MinutePoint> minutes = model.dayMinutes(0);
  const int visible = visibleMinutes(sessions, moment);
  const Bar day = barOf(minutes, 0, visible, {});

  Quote quote;
  const QDateTime minuteEnd = at(moment.day, sessions.endOfMinute(visible - 1));
  const QDateTime sessionStart = at(moment.day, sessions.ranges.first().first);
  // Holds the time inside the minutes shown: during China's lunch break it stays at 11:30, and
  // before the open it is the session start.
  quote.time = std::max(sessionStart, std::min(now, minuteEnd));
  quote.open = day.open;
  quote.last = day.close;
  quote.high = day.high;
  quote.low = day.low;
  quote.preClose = model.previousClose(0);
  quote.totalQty = day.volume;
  quote.turnover = round2(day.amount);
  quote.average = day.volume > 0 ? std::round(day.amount / double(day.volume) * 1000) / 1000 : quote.last;
  quote.changeValue = roundToTick(instrument, quote.last) - quote.preClose;
  quote.changeValue = std::round(quote.changeValue * 1000) / 1000;
  quote.changeRate = round2(quote.changeValue / quote.preClose * 100);
  quote.amplitude = round2((quote.high - quote.low) / quote.preClose * 100);
  const double limit = limitRatio(instrument);
  if (limit > 0) {
    quote.limitUp = round2(quote.preClose * (1 + limit));
    quote.limitDown = round2(quote.preClose * (1 - limit));
  }
  // The volume an even day would have reached by now, so a volRatio of 1 means an average pace.
  const double expected = instrument.dailyVolume * visible / sessions.totalMinutes();
  quote.volRatio = expected > 0 ? round2(double(day.volume) / expected) : 0;

  if (instrument.kind == Kind::Stock) {
    quote.turnoverRatio =
        instrument.circulatingShares > 0 ? round2(double(day.volume) / double(instrument.circulatingShares) * 100)
                                         : 0;
    quote.marketValue = round2(quote.last * double(instrument.totalShares));
    // Seeded by the number of visible minutes, so the book stays the same within a minute and is
    // redrawn when the next begins.
    Rng book(Rng::mix({instrument.seed, kBook, std::uint64_t(visible)}));
    const double tick = tickSize(instrument, quote.last);
    const int lot = std::max(1, instrument.lot);
    const qint64 scale = instrument.lot <= 1 ? 100 : 1;
    qint64 bidSum = 0;
    qint64 askSum = 0;
    for (int level = 0; level < 5; ++level) {
      // The best bid is the last price itself and the best ask one tick above, so the two sides
      // never meet. At 15.00 with a tick of 0.02, bids run 15.00, 14.98 and so on, asks 15.02,
      // 15.04. Bids stop at one tick rather than reach zero.
      quote.bidPrices.push_back(roundToTick(instrument, std::max(tick, quote.last - level * tick)));
      quote.askPrices.push_back(roundToTick(instrument, quote.last + (level + 1) * tick));
      quote.bidQtys.push_back(book.between(1, 60) * lot * scale);
      quote.askQtys.push_back(book.between(1, 60) * lot * scale);
      bidSum += quote.bidQtys.back();
      askSum += quote.askQtys.back();
    }
    // The balance of the book in percent: 300 bid against 100 asked gives 50.
    quote.entrustRate = round2(double(bidSum - askSum) / double(bidSum + askSum) * 100);
  }
  return quote;
}

bool isKlineType(int klineType) {
  switch (klineType) {
    case 1: case 5: case 10: case 30: case 60: case 24: case 168: case 720: return true;
    default: return false;
  }
}

// Returns at most `limit` bars, oldest first, the last one covering today so far. An unknown type
// or a limit below 1 gives an empty list.
std::vector<Bar> klineBars(const Instrument& instrument, int klineType, int limit, const QDateTime& now) {
  std::vector<Bar> bars;
  if (!isKlineType(klineType) || limit <= 0) return bars;
  const TradingSessions& sessions = sessionsOf(instrument.family);
  const TradingMoment moment = tradingMoment(sessions, now);
  const PriceModel model(instrument, moment.day);
  const int total = sessions.totalMinutes();
  const int visible = visibleMinutes(sessions, moment);
  const int closeMinute = sessions.ranges.last().second;

  // Type 24 means day bars, though its number falls among the minute periods, so it has to be
  // excluded by name.
  if (klineType <= 60 && klineType != 24) {
    // Whole days back from today until enough bars are in.
    for (int back = 0; int(bars.size()) < limit && back < 400; ++back) {
      std::vector<Bar> day = minuteBars(model, back, klineType, back == 0 ? visible : total);
      // Days are fetched newest first, so each older day goes in front to keep the bars in time
      // order. Whole days overshoot the limit, and the surplus is trimmed at the end.
      bars.insert(bars.begin(), day.begin(), day.end());
    }
  } else {
    // Day bars first, then grouped into weeks or months.
    const int daysWanted = klineType == 24 ? limit : klineType == 168 ? limit * 5 + 5 : limit * 23 + 23;
    const int days = std::min(daysWanted, 5000);
    std::vector<Bar> daily;
    daily.reserve(std::size_t(days));
    for (int back = days - 1; back >= 0; --back) {
      const std::vector<MinutePoint> minutes = model.dayMinutes(back);
      const int count = back == 0 ? visible : total;
      const int endMinute = back == 0 ? sessions.endOfMinute(count - 1) : closeMinute;
      // A day bar carries its trading day's date, also when that day closed after midnight.
      const QDateTime end = at(model.dayDate(back), endMinute);
      daily.push_back(barOf(minutes, 0, count, QDateTime(model.dayDate(back), end.time())));
    }
    if (klineType == 24) {
      bars = std::move(daily);
    } else {
      auto period = [klineType](const QDate& date) {
        int year = 0;
        // ISO weeks can belong to another year than the date, so the year comes from weekNumber:
        // 2024-12-30 gives 202501 and stays in one group with the first days of January.
        const int week = date.weekNumber(&year);
        return klineType == 168 ? year * 100 + week : date.year() * 100 + date.month();
      };
      for (const Bar& day : daily) {
        // Works only because `daily` is in date order: a day is compared with the latest group
        // alone, whose end date moves along with each day added.
        if (!bars.empty() && period(bars.back().end.date()) == period(day.end.date())) {
          Bar& group = bars.back();
          group.end = day.end;
          group.high = std::max(group.high, day.high);
          group.low = std::min(group.low, day.low);
          group.close = day.close;
          group.volume += day.volume;
          group.amount += day.amount;
        } else {
          bars.push_back(day);
        }
      }
      // The oldest group may have begun before the days fetched: leave it out.
      if (int(bars.size()) > limit) bars.erase(bars.begin());
    }
  }
  // Drops the oldest bars, so the newest `limit` remain.
  if (int(bars.size()) > limit) bars.erase(bars.begin(), bars.end() - limit);
  return bars;
}

// One entry per visible minute, joined by "+": running average, price, volume and end time. The
// average is the day's turnover so far over its volume, and falls back to the price while nothing
// has traded.
QString intradayText(const Instrument& instrument, const QDateTime& now) {
  const TradingSessions& sessions = sessionsOf(instrument.family);
  const TradingMoment moment = tradingMoment(sessions, now);
  const PriceModel model(instrument, moment.day);
  const std::vector<MinutePoint> minutes = model.dayMinutes(0);
  const int visible = visibleMinutes(sessions, moment);
  const int decimals = priceDecimals(instrument);
  QStringList entries;
  entries.reserve(visible);
  double amount = 0;
  qint64 volume = 0;
  for (int i = 0; i < visible; ++i) {
    const MinutePoint& point = minutes[std::size_t(i)];
    amount += point.price * double(point.volume);
    volume += point.volume;
    const double average = volume > 0 ? amount / double(volume) : point.price;
    QString entry = QStringLiteral("%1|%2|%3|%4")
                        .arg(QString::number(average, 'f', 3), QString::number(point.price, 'f', decimals),
                             QString::number(point.volume),
                             at(moment.day, sessions.endOfMinute(i)).toString(QStringLiteral("yyyyMMddHHmmss")));
    // Only the first entry carries the previous close in front, so it has five fields where the
    // others have four.
    if (i == 0) entry.prepend(QString::number(model.previousClose(0), 'f', decimals) + QLatin1Char('|'));
    entries.append(entry);
  }
  return entries.join(QLatin1Char('+'));
}

// Fields are told apart by position alone, in the order close, high, amount, low, open, volume,
// end time, so they cannot be rearranged without changing whatever reads the text.
QString klineText(const Instrument& instrument, const Bar& bar) {
  const int decimals = priceDecimals(instrument);
  return QStringList{QString::number(bar.close, 'f', decimals), QString::number(bar.high, 'f', decimals),
                     QString::number(bar.amount, 'f', 2), QString::number(bar.low, 'f', decimals),
                     QString::number(bar.open, 'f', decimals), QString::number(bar.volume),
                     bar.end.toString(QStringLiteral("yyyyMMddHHmmss"))}
      .join(QLatin1Char('|'));
}

}  // namespace sandbox
