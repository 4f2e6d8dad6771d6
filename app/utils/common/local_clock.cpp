/*
 * Converts between UTC instants and local wall-clock time by integer arithmetic, with one cached
 * offset per thread. The functions that read an instant go through toLocalMs(), and windowAt()
 * asks Qt for the offset only when the instant leaves the cached window or the window is a minute
 * old. fromLocal() runs the other way and checks its result against that same window.
 */
#include "utils/common/local_clock.h"

#include <QDateTime>
#include <QTimeZone>
#include <chrono>
#include <limits>

namespace LocalClock {
namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
constexpr qint64 kMinuteMs = 60 * 1000;
// Zones change their offset on a quarter hour; without the zone's
// transitions an offset is trusted only within its quarter hour.
constexpr qint64 kQuarterMs = 15 * kMinuteMs;
constexpr auto kRecheck = std::chrono::minutes(1);

// Rounds down where plain division rounds towards zero: floorDiv(-1, kDayMs) is -1, so an instant
// just before 1970 falls on the previous day.
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date.
qint64 daysFromCivil(qint64 y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const qint64 era = floorDiv(y, 400);
  const qint64 yoe = y - era * 400;
  const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4 and doe 135080: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, Fields& f) {
  z += 719468;
  const qint64 era = floorDiv(z, 146097);
  const qint64 doe = z - era * 146097;
  const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const qint64 mp = (5 * doy + 2) / 153;
  f.day = int(doy - (153 * mp + 2) / 5 + 1);
  f.month = int(mp < 10 ? mp + 3 : mp - 9);
  f.year = int(yoe + era * 400 + (f.month <= 2));
}

// The instants [from, to) over which the local offset is `offsetMs`.
struct Window {
  qint64 from = 0;
  qint64 to = 0;
  qint64 offsetMs = 0;
  std::chrono::steady_clock::time_point checked;
};

// The UI thread and the start-up worker each keep their own.
thread_local Window window;

const Window& windowAt(qint64 utcMs) {
  const auto now = std::chrono::steady_clock::now();
  // A fresh Window has from equal to to, so it holds no instant and the first call always looks
  // up.
  if (utcMs >= window.from && utcMs < window.to && now - window.checked < kRecheck) return window;
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(utcMs);
  const qint64 offset = qint64(at.offsetFromUtc()) * 1000;
  qint64 from = floorDiv(utcMs, kQuarterMs) * kQuarterMs;
  qint64 to = from + kQuarterMs;
  const QTimeZone zone = QTimeZone::systemTimeZone();
  // The transitions are used only if this zone gives the same offset as QDateTime; otherwise the
  // quarter-hour window stands.
  if (zone.isValid() && qint64(zone.offsetFromUtc(at)) * 1000 == offset) {
    if (!zone.hasTransitions()) {
      from = std::numeric_limits<qint64>::min();
      to = std::numeric_limits<qint64>::max();
    } else {
      // The last transition at or before `at`, and the next one after it.
      const QTimeZone::OffsetData previous = zone.previousTransition(at.addMSecs(1));
      const QTimeZone::OffsetData next = zone.nextTransition(at);
      from = previous.atUtc.isValid() ? previous.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
      to = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    }
  }
  window = Window{from, to, offset, now};
  return window;
}

}  // namespace

qint64 toLocalMs(qint64 utcMs) { return utcMs + windowAt(utcMs).offsetMs; }

Fields fieldsOf(qint64 utcMs) {
  const qint64 local = toLocalMs(utcMs);
  Fields f;
  civilFromDays(floorDiv(local, kDayMs), f);
  const qint64 inDay = local - floorDiv(local, kDayMs) * kDayMs;
  f.hour = int(inDay / 3600000);
  f.minute = int(inDay / kMinuteMs % 60);
  f.second = int(inDay / 1000 % 60);
  f.msec = int(inDay % 1000);
  return f;
}

int minuteOfDay(qint64 utcMs) {
  const qint64 local = toLocalMs(utcMs);
  return int((local - floorDiv(local, kDayMs) * kDayMs) / kMinuteMs);
}

qint64 dayOf(qint64 utcMs) { return floorDiv(toLocalMs(utcMs), kDayMs); }

std::optional<qint64> fromLocal(const Fields& f) {
  // The arithmetic below would silently roll 30 February into March, so bad fields are refused
  // first.
  if (!QDate::isValid(f.year, f.month, f.day) || !QTime::isValid(f.hour, f.minute, f.second, f.msec))
    return std::nullopt;
  const qint64 local = daysFromCivil(f.year, f.month, f.day) * kDayMs + qint64(f.hour) * 3600000 +
                       qint64(f.minute) * kMinuteMs + qint64(f.second) * 1000 + f.msec;
  // Taken with the offset in force a day away from any transition, the
  // local time exists exactly once.
  const Window& w = windowAt(local - window.offsetMs);
  const qint64 utc = local - w.offsetMs;
  // The test is on the resulting instant, so a poor first guess of the offset only costs the
  // slower path. Open ends are compared first because subtracting those limits could overflow.
  const bool inside = (w.from == std::numeric_limits<qint64>::min() || utc - w.from >= kDayMs) &&
                      (w.to == std::numeric_limits<qint64>::max() || w.to - utc > kDayMs);
  if (inside) return utc;
  return QDateTime(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second, f.msec)).toMSecsSinceEpoch();
}

// Empties the calling thread's window only; other threads notice at their next lookup, once theirs
// is a minute old.
void zoneChanged() { window = Window{}; }

// Takes ASCII digits only, no sign or blank, so -1 cannot be a parsed number: "0930" from 0 with
// count 2 gives 9.
int digitsAt(QStringView text, qsizetype at, int count) {
  if (at < 0 || at + count > text.size()) return -1;
  int value = 0;
  for (qsizetype i = at; i < at + count; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace LocalClock
