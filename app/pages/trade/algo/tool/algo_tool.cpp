#include "pages/trade/algo/tool/algo_tool.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm");

constexpr qint64 kDefaultLimit = 30000;
constexpr qint64 kDefaultTriggerLimit = 300000;
constexpr qint64 kDefaultInterval = 20;
constexpr qint64 kTriggerInterval = 1;

// The minute a window time falls in.
QDateTime toMinute(const QDateTime& time) {
  const QTime t = time.time();
  return QDateTime(time.date(), QTime(t.hour(), t.minute()));
}

// A configured whole number, or `fallback` when it is missing or not a
// decimal whole number.
qint64 configured(const std::optional<QString>& text, qint64 fallback) {
  if (!text) return fallback;
  bool ok = false;
  const qint64 value = text->trimmed().toLongLong(&ok, 10);
  return ok ? value : fallback;
}

// Seconds between two sub-orders: a missing, unreadable or non-positive
// interval takes the default, since a zero interval would make any order
// one sub-order of nothing.
qint64 subOrderInterval(const std::optional<AlgoTimeInfo>& config, int algoType) {
  if (algoType == AlgoTool::kTrigger) return kTriggerInterval;
  if (!config || (algoType != AlgoTool::kTwap && algoType != AlgoTool::kVwap)) return kDefaultInterval;
  const qint64 interval =
      configured(algoType == AlgoTool::kTwap ? config->twaptime : config->vwaptime, kDefaultInterval);
  return interval > 0 ? interval : kDefaultInterval;
}

// The day of `now` at h:m:00.
QDateTime at(const QDateTime& now, int hour, int minute) { return QDateTime(now.date(), QTime(hour, minute)); }

// The hour and minute of `now` plus `minutes`, seconds dropped.
QDateTime plusMinutes(const QDateTime& now, int minutes) { return toMinute(now).addSecs(qint64(minutes) * 60); }

}  // namespace

AlgoTool::AlgoTool(Clock now) : now_(std::move(now)) {}

QString AlgoTool::dateString(const QDateTime& time) { return time.toString(kDateFormat); }

QString AlgoTool::formatTime(const QString& dateText) { return parse(dateText).toString(QStringLiteral("HH:mm")); }

QDateTime AlgoTool::parse(const QString& dateText) { return QDateTime::fromString(dateText, kDateFormat); }

qint64 AlgoTool::getTimeSeconds(const QDateTime& a, const QDateTime& b) {
  // Integer division truncates toward zero.
  return (a.toMSecsSinceEpoch() - b.toMSecsSinceEpoch()) / 1000;
}

bool AlgoTool::differenceTime(const QDateTime& a, const QDateTime& b) { return getTimeSeconds(a, b) >= 0; }

QStringList AlgoTool::onInitTimeArea(int stockType) const {
  // A start that falls past the end stays as it is: the form's window check
  // then refuses the window, rather than an order running for no time.
  const QDateTime now = now_();
  const auto pair = [](const QDateTime& start, const QDateTime& end) {
    return QStringList{dateString(start), dateString(end)};
  };
  if (stockType == kAShare) {
    const QDateTime end = at(now, 14, 55);
    if (!differenceTime(now, at(now, 9, 30))) return pair(at(now, 9, 31), end);
    if (differenceTime(now, end)) return pair(end, end);
    if (!differenceTime(now, at(now, 11, 30)) || differenceTime(now, at(now, 13, 0)))
      return pair(plusMinutes(now, 3), end);
    return pair(at(now, 13, 1), end);
  }
  const QDateTime end = at(now, 15, 55);
  if (!differenceTime(now, at(now, 9, 0))) return pair(at(now, 9, 1), end);
  if (differenceTime(now, end)) return pair(end, end);
  return pair(plusMinutes(now, 3), end);
}

QStringList AlgoTool::getQueryTimeArea(int stockType) const {
  const QDateTime now = now_();
  return window(plusMinutes(now, 15), stockType == kAShare ? at(now, 14, 55) : at(now, 15, 55));
}

qint64 AlgoTool::continuousSeconds(const QString& end, const QString& start) {
  const QDateTime s = toMinute(parse(start));
  const QDateTime e = toMinute(parse(end));
  const QDateTime breakStart(s.date(), QTime(11, 30));
  const QDateTime breakEnd(s.date(), QTime(13, 0));
  auto seconds = [](const QDateTime& to, const QDateTime& from) { return getTimeSeconds(to, from); };

  if (differenceTime(s, breakEnd)) return seconds(e, s);
  if (differenceTime(s, breakStart)) return differenceTime(e, breakEnd) ? seconds(e, breakEnd) : 0;
  if (!differenceTime(e, breakStart)) return seconds(e, s);
  if (!differenceTime(e, breakEnd)) return seconds(breakStart, s);
  return seconds(breakStart, s) + seconds(e, breakEnd);
}

bool AlgoTool::canContinueOrder(const QString& end, const QString& start) {
  return continuousSeconds(end, start) != 0;
}

qint64 AlgoTool::subOrderLimit(const std::optional<AlgoTimeInfo>& config, int algoType) {
  switch (algoType) {
    case kTwap: return configured(config ? config->twapNumLimit : std::nullopt, kDefaultLimit);
    case kVwap: return configured(config ? config->vwapNumLimit : std::nullopt, kDefaultLimit);
    case kTrigger: return configured(config ? config->triggerNumLimit : std::nullopt, kDefaultTriggerLimit);
    default: return kDefaultLimit;
  }
}

bool AlgoTool::getTWapSubOrdersNum(const std::optional<AlgoTimeInfo>& config, const QString& end,
                                   const QString& start, int stockType, qint64 quantity, int algoType) {
  qint64 seconds = stockType == kAShare ? continuousSeconds(end, start) : getTimeSeconds(parse(end), parse(start));
  // A trigger order goes to the market whole, at once.
  if (algoType == kTrigger) seconds = 1;
  if (seconds <= 0) return true;
  const double subOrders = static_cast<double>(seconds) / static_cast<double>(subOrderInterval(config, algoType));
  return static_cast<double>(quantity) / subOrders <= static_cast<double>(subOrderLimit(config, algoType));
}

QStringList AlgoTool::window(const QDateTime& start, const QDateTime& end) {
  if (differenceTime(start, end)) return {dateString(end), dateString(end)};
  return {dateString(start), dateString(end)};
}
