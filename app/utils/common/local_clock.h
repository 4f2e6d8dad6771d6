// Local wall-clock time without a time-zone lookup per call.
//
// Quotes, bars and trading sessions are all read in the machine's local
// time. QDateTime asks the C library for every conversion, and the C library
// checks the zone file on disk each time: several microseconds per call, a
// few calls per pushed quote. The zone's offset from UTC only changes at its
// transitions, so it is looked up once and reused for every instant up to
// the next transition (and looked up afresh at least once a minute, so that
// a change of the system's zone is followed).
//
// The results equal QDateTime's local time; near a transition, where a
// local time may not exist or exist twice, the conversion from local fields
// is left to QDateTime.
#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace LocalClock {

// Fields of a local date and time.
struct Fields {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int msec = 0;
};

// The local time of `utcMs` as milliseconds since 1970-01-01 00:00 local.
qint64 toLocalMs(qint64 utcMs);

// The local fields of `utcMs`.
Fields fieldsOf(qint64 utcMs);

// The local minute of the day of `utcMs`, 0 to 1439.
int minuteOfDay(qint64 utcMs);

// The local day of `utcMs`, counted in days since 1970-01-01 local.
qint64 dayOf(qint64 utcMs);

// The instant of a local date and time; none when the fields are no valid
// date and time.
std::optional<qint64> fromLocal(const Fields& f);

// Forgets the offset looked up, as after a change of the system's zone.
void zoneChanged();

// The number written by the `count` decimal digits of `text` from `at`;
// -1 when one of them is missing or no digit.
int digitsAt(QStringView text, qsizetype at, int count);

}  // namespace LocalClock
