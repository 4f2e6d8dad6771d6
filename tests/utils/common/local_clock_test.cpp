// The cached local clock against QDateTime's local time, in zones without
// daylight saving, with it (both hemispheres) and with a half-hour shift:
// every instant of a stretch around the transitions, and local fields that
// do not exist or exist twice.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <ctime>

#include "utils/common/local_clock.h"

namespace {

class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
    LocalClock::zoneChanged();
  }
  ~ZoneScope() {
    if (had_) qputenv("TZ", old_); else qunsetenv("TZ");
    tzset();
    LocalClock::zoneChanged();
  }

 private:
  bool had_;
  QByteArray old_;
};

qint64 utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toMSecsSinceEpoch(); }

class LocalClockZones : public testing::TestWithParam<const char*> {};

TEST_P(LocalClockZones, FieldsAndMinutesEqualQDateTimeThroughTheYear) {
  ZoneScope zone(GetParam());
  // Every 7 minutes and 13 seconds through 2026, crossing each transition.
  for (qint64 t = utc("2026-01-01T00:00:00Z"); t < utc("2027-01-01T00:00:00Z"); t += 433000) {
    const QDateTime expected = QDateTime::fromMSecsSinceEpoch(t);
    const LocalClock::Fields f = LocalClock::fieldsOf(t);
    ASSERT_EQ(QDate(f.year, f.month, f.day), expected.date()) << t;
    ASSERT_EQ(QTime(f.hour, f.minute, f.second, f.msec), expected.time()) << t;
    ASSERT_EQ(LocalClock::minuteOfDay(t), expected.time().hour() * 60 + expected.time().minute()) << t;
    ASSERT_EQ(LocalClock::dayOf(t), QDate(1970, 1, 1).daysTo(expected.date())) << t;
  }
}

TEST_P(LocalClockZones, LocalFieldsGiveQDateTimesInstantIncludingGapsAndOverlaps) {
  ZoneScope zone(GetParam());
  // Every quarter hour of the year, so each gap and overlap is met.
  for (qint64 t = utc("2026-01-01T00:00:00Z"); t < utc("2027-01-01T00:00:00Z"); t += 15 * 60 * 1000) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(t);
    const QDate d = local.date();
    const QTime clock = local.time();
    const LocalClock::Fields f{d.year(), d.month(), d.day(), clock.hour(), clock.minute(), 30, 0};
    const std::optional<qint64> got = LocalClock::fromLocal(f);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(*got, QDateTime(d, QTime(clock.hour(), clock.minute(), 30)).toMSecsSinceEpoch()) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalClockZones,
                         testing::Values("Asia/Shanghai", "UTC", "America/New_York", "Europe/London",
                                         "Australia/Sydney", "Australia/Lord_Howe"));

TEST(LocalClock, FollowsTheZoneAcrossItsTransitions) {
  ZoneScope zone("America/New_York");
  EXPECT_EQ(LocalClock::fieldsOf(utc("2026-01-15T12:00:00Z")).hour, 7);
  EXPECT_EQ(LocalClock::fieldsOf(utc("2026-07-15T12:00:00Z")).hour, 8);
  // 02:30 on the spring-forward day does not exist, 01:30 on the fall-back day twice.
  EXPECT_EQ(LocalClock::fromLocal({2026, 3, 8, 2, 30, 0, 0}),
            QDateTime(QDate(2026, 3, 8), QTime(2, 30)).toMSecsSinceEpoch());
  EXPECT_EQ(LocalClock::fromLocal({2026, 11, 1, 1, 30, 0, 0}),
            QDateTime(QDate(2026, 11, 1), QTime(1, 30)).toMSecsSinceEpoch());
}

TEST(LocalClock, RefusesFieldsThatAreNoDateOrTime) {
  const LocalClock::Fields cases[] = {
      {2026, 2, 29, 10, 0, 0, 0},   // no leap year
      {2026, 13, 1, 10, 0, 0, 0},   // month
      {2026, 12, 15, 24, 0, 0, 0},  // hour
      {2026, 12, 15, 10, 60, 0, 0}, // minute
      {2026, 12, 15, 10, 0, 60, 0}, // second
  };
  for (const auto& f : cases) EXPECT_FALSE(LocalClock::fromLocal(f).has_value()) << f.month << "/" << f.day;
  EXPECT_TRUE(LocalClock::fromLocal({2028, 2, 29, 23, 59, 59, 999}).has_value());
}

TEST(LocalClock, ReadsOnlyWholeRunsOfDigits) {
  EXPECT_EQ(LocalClock::digitsAt(u"20261215", 0, 4), 2026);
  EXPECT_EQ(LocalClock::digitsAt(u"20261215", 4, 2), 12);
  EXPECT_EQ(LocalClock::digitsAt(u"2026-12", 2, 4), -1);  // a dash
  EXPECT_EQ(LocalClock::digitsAt(u"2026", 2, 4), -1);     // past the end
  EXPECT_EQ(LocalClock::digitsAt(u"２０２６", 0, 4), -1);  // full-width digits are no digits here
}

}  // namespace
