/*
 * Turns the stored server replies into the minute and K-line chart data and folds pushed quotes
 * into the last point or bar. A build needs both the trading time and its reply, which may come in
 * either order: each setter stores its part and tries the build, which returns early until both
 * are there. Tab 0 takes the minute path, other tabs the K-line path. A finished build also leaves
 * a carry, from which the next quote recomputes the last element's indicators without going
 * through the whole list.
 */
#include "pages/stock/stock_chart_feed.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>
#include <cstdio>

#include "services/bean/stock_info.h"
#include "utils/common/local_clock.h"

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

}  // namespace

StockChartFeed::StockChartFeed() : StockChartFeed(Behaviour{}) {}

// The map exists from the start, though empty, because alignedTime dereferences map_ without a
// check.
StockChartFeed::StockChartFeed(Behaviour behaviour) : behaviour_(behaviour), map_(std::make_shared<MinuteMap>()) {}

// Until the next build the dropped parameters make quotes answer None. The carries may stay: they
// are read only once a build has set them together with its parameters. The tab is kept.
void StockChartFeed::reset(int type, bool isIndex, int decimal) {
  type_ = type;
  isIndex_ = isIndex;
  decimal_ = decimal;
  tradeTime_.clear();
  sessions_ = {};
  kLineResp_.reset();
  minuteResp_.reset();
  kLineParam_.reset();
  minuteParam_.reset();
}

// Maps an index's tab numbers to the ones the alignment works with: an index on tab 2 is aligned
// as tab 4, and on tabs 4 to 6 as the day tab.
int StockChartFeed::alignmentTab() const {
  if (!isIndex_) return tab_;
  switch (tab_) {
    case 2: return 4;
    case 3: return 5;
    case 4:
    case 5:
    case 6: return KxDataUtil::kDayTab;
    default: return tab_;
  }
}

// For tab 5, types 1 and 2 are aligned through the minute map, so the map must have been rebuilt
// from the current sessions first; the rest needs the sessions alone.
std::optional<qint64> StockChartFeed::alignedTime(qint64 t) const {
  const int a = alignmentTab();
  if (a == 5 && type_ == 1) return KxDataUtil::calTime2(sessions_, *map_, t, a);
  if (a == 5 && type_ == 2) return KxDataUtil::calTime3(*map_, t, a);
  return KxDataUtil::calTime(sessions_, t, a, type_);
}

std::optional<qint64> StockChartFeed::quoteTimeOf(const QString& text) {
  using LocalClock::digitsAt;
  // "yyyy-MM-dd HH:mm:ss", read without a date parser: one per pushed quote.
  const auto separated = [&text](qsizetype at, char16_t c) { return text.size() > at && text[at] == c; };
  // Other separators, such as a "T" between day and time, or a part that comes out negative below,
  // leave the text to Qt's ISO parser.
  if (separated(4, u'-') && separated(7, u'-') && separated(10, u' ') && separated(13, u':') && separated(16, u':')) {
    const LocalClock::Fields f{digitsAt(text, 0, 4),  digitsAt(text, 5, 2),  digitsAt(text, 8, 2),
                               digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    if (std::min({f.year, f.month, f.day, f.hour, f.minute, f.second}) >= 0) return LocalClock::fromLocal(f);
  }
  const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  return at.toMSecsSinceEpoch();
}

QString StockChartFeed::stampOf(qint64 time) {
  const LocalClock::Fields f = LocalClock::fieldsOf(time);
  // Fourteen digits and the terminating zero; five past nine in the morning ends in "090500".
  char digits[15];
  std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", f.year, f.month, f.day, f.hour, f.minute,
                f.second);
  return QString::fromLatin1(digits, 14);
}

void StockChartFeed::setTradeTime(const QString& text) {
  tradeTime_ = text;
  // The sessions must be parsed before the builds, which read them. At most one of the two builds
  // goes on, as they require opposite tabs. It starts from the stored reply again, without the
  // quotes merged since.
  sessions_ = TradeSessions::parse(text);
  buildMinute();
  buildKLine();
}

void StockChartFeed::setKLineReply(RespStockKLine reply) {
  kLineResp_ = std::move(reply);
  buildKLine();
}

void StockChartFeed::setMinuteReply(RespStockMinute reply) {
  minuteResp_ = std::move(reply);
  buildMinute();
}

// A new object, not a change in place: minute parameters handed out earlier share the old map and
// keep it as it was.
void StockChartFeed::rebuildMap() { map_ = std::make_shared<MinuteMap>(sessions_); }

void StockChartFeed::buildKLine() {
  if (tradeTime_.isEmpty() || !kLineResp_ || tab_ == 0) return;
  KLineChartParamInfo param;
  param.tab = behaviour_.labelsFollowTab ? tab_ : 1;
  // Read from the back, so that the reply's final entry becomes the first bar and bars.last() is
  // its first entry, the bar that quotes update. Entries that do not parse are left out.
  for (auto it = kLineResp_->data.crbegin(); it != kLineResp_->data.crend(); ++it)
    if (std::optional<KLineInfo> bar = KxDataUtil::parseKLineStr(it->strkline)) param.list.append(std::move(*bar));
  rebuildMap();
  param.decimal = decimal_;

  QList<KLineInfo>& bars = param.list;
  if (bars.size() >= 2) {
    KLineInfo& last = bars.last();
    if (alignmentTab() == KxDataUtil::kDayTab || !KxDataUtil::isTimeOut(sessions_, last.time)) {
      // The server stamps the bar still forming with its latest tick: it is
      // moved to the end of its period, unless it already sits on one.
      const int before = KxDataUtil::getMinuteCountByMilliseconds(bars[bars.size() - 2].time);
      const int lastMinute = KxDataUtil::getMinuteCountByMilliseconds(last.time);
      const std::optional<qint64> aligned = alignedTime(last.time);
      // If 10:07:23 aligns to 10:10:00, the 157 s between them are no whole number of minutes and
      // the bar moves. A bar at 10:05:00 is a whole 5 minutes away and stays, unless the bar
      // before it has the same minute count.
      if (aligned && (before == lastMinute || (*aligned - last.time) % kMinuteMs != 0)) {
        last.time = *aligned;
        last.timeText = stampOf(*aligned);
      }
    } else {
      bars.removeLast();
    }
  }
  // Runs after the last bar was moved or removed, so that the carry fits the list that quotes will
  // continue.
  kLineCarry_ = KxDataUtil::calculate(bars);
  kLineParam_ = std::move(param);
}

void StockChartFeed::buildMinute() {
  if (tradeTime_.isEmpty() || !minuteResp_ || tab_ != 0) return;
  // An empty reply, or one that does not parse, leaves the previous minute parameters in place.
  if (minuteResp_->data.isEmpty()) return;
  std::optional<MinuteChartParamInfo> param = KxDataUtil::parseMinuteStr(minuteResp_->data.first().strkline);
  if (!param) return;
  param->tradeTime = tradeTime_;
  rebuildMap();
  qInfo().noquote() << QStringLiteral("总数：") + QString::number(map_->totalMinutes());
  param->totalMinutes = map_->totalMinutes();
  param->map = map_;
  param->decimal = decimal_;

  QList<MinuteInfo>& points = param->list;
  if (points.size() >= 2) {
    MinuteInfo& last = points.last();
    // Two points in one minute mean the last is still forming. It gets its time from the same
    // calTime arguments as updateMinute uses, so that a quote aligned to that time merges into it.
    if (KxDataUtil::getMinuteCountByMilliseconds(points[points.size() - 2].time) ==
        KxDataUtil::getMinuteCountByMilliseconds(last.time)) {
      if (const std::optional<qint64> time = KxDataUtil::calTime(sessions_, last.time, 1, 0)) {
        last.time = *time;
        last.timeText = stampOf(*time);
      }
    }
  }
  minuteCarry_ = KxDataUtil::calcMinuteRSI(points);
  minuteParam_ = std::move(param);
}

StockChartFeed::QuoteEffect StockChartFeed::applyQuote(const StockInfo& stock) {
  const std::optional<qint64> time = quoteTimeOf(stock.updateTime);
  if (!time) return QuoteEffect::None;
  return tab_ == 0 ? updateMinute(stock, *time) : updateKLine(stock, *time);
}

StockChartFeed::QuoteEffect StockChartFeed::updateMinute(const StockInfo& stock, qint64 time) {
  if (!minuteParam_) return QuoteEffect::None;
  QList<MinuteInfo>& points = minuteParam_->list;
  if (behaviour_.reloadOnNewDay && !points.isEmpty()) {
    // Answered before anything is changed: the points stay those of the old day.
    if (LocalClock::dayOf(time) > LocalClock::dayOf(points.last().time)) return QuoteEffect::NewDay;
  }
  const std::optional<qint64> at = KxDataUtil::calTime(sessions_, time, 1, 0);
  if (!at) return QuoteEffect::None;

  const double price = stock.lastPrice.toDouble();
  const auto volume = static_cast<qint64>(stock.detail().lastQty.value_or(0));
  const double change = stock.riseNum.toDouble();
  const double changePercent = stock.risePercent.toDouble();
  const double avgPrice = stock.detail().averagePrice.value_or(0);
  // Only a later aligned time opens a point, and the indicator is then computed over the whole
  // list for a new carry. Otherwise the last point takes the new price and adds the quantity: 300
  // and a quote of 200 make 500.
  if (points.isEmpty() || points.last().time < *at) {
    qInfo().noquote() << QStringLiteral("新点");
    MinuteInfo point;
    point.price = price;
    point.volume = volume;
    point.change = change;
    point.changePercent = changePercent;
    point.avgPrice = avgPrice;
    point.time = *at;
    point.timeText = stampOf(*at);
    points.append(std::move(point));
    minuteCarry_ = KxDataUtil::calcMinuteRSI(points);
    return QuoteEffect::Updated;
  }
  MinuteInfo& last = points.last();
  last.price = price;
  last.change = change;
  last.changePercent = changePercent;
  last.avgPrice = avgPrice;
  last.time = *at;
  last.volume += volume;
  KxDataUtil::calcMinuteRSILast(points, minuteCarry_);
  return QuoteEffect::Updated;
}

StockChartFeed::QuoteEffect StockChartFeed::updateKLine(const StockInfo& stock, qint64 time) {
  if (!kLineParam_) return QuoteEffect::None;
  const std::optional<qint64> at = alignedTime(time);
  if (!at) return QuoteEffect::None;
  QList<KLineInfo>& bars = kLineParam_->list;
  const double price = stock.lastPrice.toDouble();
  const auto volume = static_cast<qint64>(stock.detail().lastQty.value_or(0));

  const bool daily = alignmentTab() == KxDataUtil::kDayTab;
  // The day tab skips the session check, as it does in buildKLine.
  if (!daily && KxDataUtil::isTimeOut(sessions_, *at)) return QuoteEffect::None;
  // On the day tab a quote opens a bar only when the list is empty; otherwise it goes into the
  // last bar, whatever its time.
  if (bars.isEmpty() || (!daily && bars.last().time < *at)) {
    KLineInfo bar;
    bar.open = bar.high = bar.low = bar.close = price;
    bar.volume = volume;
    bar.time = *at;
    bar.timeText = stampOf(*at);
    bars.append(std::move(bar));
    kLineCarry_ = KxDataUtil::calculate(bars);
    return QuoteEffect::Updated;
  }
  // The quote falls into the last bar: its open and stamp stay.
  KLineInfo& last = bars.last();
  // A bar with high 10.5 and low 10.1 that takes a quote at 10.6 ends with high and close 10.6 and
  // keeps its low.
  last.volume += volume;
  last.high = std::max(last.high, price);
  last.low = std::min(last.low, price);
  last.close = price;
  KxDataUtil::calculateLast(bars, kLineCarry_);
  return QuoteEffect::Updated;
}
