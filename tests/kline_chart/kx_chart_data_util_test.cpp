// The chart data utilities: the server texts' parsers, the minute map and
// the session-time operations, in local time.
#include <gtest/gtest.h>

#include <QDateTime>

#include "kline_chart/kx_chart_data_util.h"

namespace {

// Local time of today's date at h:m:s.
qint64 at(int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, 14), QTime(h, m, s)).toMSecsSinceEpoch(); }
QString clock(std::optional<qint64> time) {
  return time ? QDateTime::fromMSecsSinceEpoch(*time).toString(QStringLiteral("dd HH:mm:ss")) : QStringLiteral("none");
}

const TradeSessions kAShares = TradeSessions::parse(QStringLiteral("09:30-11:30|13:00-15:00"));
const TradeSessions kHongKong = TradeSessions::parse(QStringLiteral("09:30-12:00|13:00-16:00"));

TEST(KxChartDataUtilTest, AKLineTextReadsItsSevenFields) {
  const auto bar = KxDataUtil::parseKLineStr(QStringLiteral("10.5|11.25|99|9.75|10.1|123400|20261214093100|x"));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->close, 10.5);
  EXPECT_EQ(bar->high, 11.25);
  EXPECT_EQ(bar->low, 9.75);
  EXPECT_EQ(bar->open, 10.1);
  EXPECT_EQ(bar->volume, 123400);
  EXPECT_EQ(bar->timeText, QStringLiteral("20261214093100"));
  EXPECT_EQ(bar->time, at(9, 31));

  // A number that does not read is 0 and keeps the rest.
  const auto odd = KxDataUtil::parseKLineStr(QStringLiteral("abc|11|0|9|10|12.5|20261214093100"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->close, 0);
  EXPECT_EQ(odd->volume, 0);
  EXPECT_EQ(odd->high, 11);

  for (const char* broken : {"10|11|0|9|10|100", "10|11|0|9|10|100|2026121409310", "10|11|0|9|10|100|20261314093100",
                             "10|11|0|9|10|100|20261214256100"}) {
    EXPECT_FALSE(KxDataUtil::parseKLineStr(QString::fromLatin1(broken))) << broken;
  }
}

TEST(KxChartDataUtilTest, TheIntradayTextCarriesThePreviousCloseInItsFirstEntry) {
  // Five fields: preClose first.
  auto five = KxDataUtil::parseMinuteStr(
      QStringLiteral("10|10.2|10.3|500|20261214093000+10.25|10|300|20261214093100+10.2|9.9|100|20261214093200"));
  ASSERT_TRUE(five);
  ASSERT_TRUE(five->preClose);
  EXPECT_EQ(*five->preClose, 10);
  ASSERT_EQ(five->list.size(), 3);
  EXPECT_EQ(five->list[0].avgPrice, 10.2);
  EXPECT_EQ(five->list[0].price, 10.3);
  EXPECT_EQ(five->list[0].volume, 500);
  EXPECT_EQ(five->list[0].changePercent, 3);
  EXPECT_EQ(five->list[1].change, 0);  // at the previous close
  EXPECT_EQ(five->list[1].changePercent, 0);
  EXPECT_NEAR(five->list[2].change, -0.1, 1e-12);
  EXPECT_EQ(five->list[2].changePercent, -1);
  EXPECT_EQ(five->list[2].time, at(9, 32));

  // Four fields: the second is both the previous close and the price.
  auto four = KxDataUtil::parseMinuteStr(QStringLiteral("10.2|10.4|500|20261214093000+10.3|10.6|10|20261214093100"));
  ASSERT_TRUE(four);
  EXPECT_EQ(*four->preClose, 10.4);
  EXPECT_EQ(four->list[0].avgPrice, 10.2);
  EXPECT_EQ(four->list[0].price, 10.4);
  EXPECT_EQ(four->list[1].changePercent, 1.92);  // 0.2 / 10.4, two decimals

  // A first entry of three fields is skipped: no previous close, the change
  // is the price and no percentage is made of a zero close.
  auto skipped = KxDataUtil::parseMinuteStr(QStringLiteral("10|10|500+10.3|10.6|10|20261214093100"));
  ASSERT_TRUE(skipped);
  EXPECT_FALSE(skipped->preClose);
  ASSERT_EQ(skipped->list.size(), 1);
  EXPECT_EQ(skipped->list[0].change, 10.6);
  EXPECT_EQ(skipped->list[0].changePercent, 0);

  // A zero previous close never divides either.
  auto zero = KxDataUtil::parseMinuteStr(QStringLiteral("0|10|10.5|1|20261214093000"));
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->list[0].changePercent, 0);
  EXPECT_TRUE(std::isfinite(zero->list[0].changePercent));

  EXPECT_FALSE(KxDataUtil::parseMinuteStr(QStringLiteral("10|10.2|10.3|500|20261214093000+10.25|10|300|2026")));
}

TEST(KxChartDataUtilTest, TheMinuteMapNumbersTradingMinutesInSessionOrder) {
  const MinuteMap map(kHongKong);
  EXPECT_EQ(map.indexOf(9 * 60 + 30), 0);
  EXPECT_EQ(map.indexOf(12 * 60), 150);
  EXPECT_EQ(map.indexOf(13 * 60), 151);
  EXPECT_EQ(map.indexOf(16 * 60), 331);
  EXPECT_EQ(map.totalMinutes(), 332);
  EXPECT_EQ(map.indexOf(12 * 60 + 30), std::nullopt);
  EXPECT_EQ(map.minuteAt(151), 13 * 60);
  EXPECT_EQ(map.minuteAt(332), std::nullopt);

  // Overlapping sessions: a minute is entered once, the count goes on.
  const MinuteMap overlap(TradeSessions::parse(QStringLiteral("09:30-10:00|09:50-10:10")));
  EXPECT_EQ(overlap.totalMinutes(), 31 + 21);
  EXPECT_EQ(overlap.size(), 31 + 10);
  EXPECT_EQ(overlap.indexOf(10 * 60 + 1), 42);
  EXPECT_EQ(overlap.minuteAt(31), std::nullopt);

  // Midnight is a minute like any other.
  const MinuteMap night(TradeSessions::parse(QStringLiteral("22:30-23:59|00:00-05:00")));
  EXPECT_EQ(night.minuteAt(90), 0);
  EXPECT_EQ(night.indexOf(0), 90);

  // Malformed entries hold no minute.
  EXPECT_EQ(MinuteMap(TradeSessions::parse(QStringLiteral("9:3o-10:00|x|"))).size(), 0);
}

TEST(KxChartDataUtilTest, SessionsHoldBothTheirEnds) {
  const struct {
    qint64 time;
    bool out;
    const char* changci;
  } cases[] = {
      {at(9, 30), false, "09:30-11:30"}, {at(11, 30, 59), false, "09:30-11:30"}, {at(11, 31), true, ""},
      {at(13, 0), false, "13:00-15:00"}, {at(15, 0), false, "13:00-15:00"},      {at(9, 29, 59), true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KxDataUtil::isTimeOut(kAShares, c.time), c.out) << clock(c.time).toStdString();
    EXPECT_EQ(KxDataUtil::getChangci(kAShares, c.time), QString::fromLatin1(c.changci));
  }
}

TEST(KxChartDataUtilTest, ATickBelongsToTheBarThatEndsItsPeriod) {
  const struct {
    qint64 tick;
    int tab;
    int type;
    const char* bar;
  } cases[] = {
      {at(9, 42, 10), 2, 3, "14 09:45:00"},
      {at(11, 30, 20), 2, 3, "14 11:30:00"},  // past the session: its end
      {at(9, 42, 10), 1, 3, "14 09:43:00"},
      {at(14, 59, 5), 4, 3, "14 15:00:00"},
      {at(10, 5), 5, 3, "14 10:30:00"},  // counted from the session's start
      {at(9, 42, 10), 6, 3, "14 09:42:10"},  // a day bar keeps the tick's time
      {at(12, 15), 1, 3, "14 11:30:00"},  // between sessions: the earlier's end
      {at(8, 0), 2, 3, "none"},            // before every session
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clock(KxDataUtil::calTime(kAShares, c.tick, c.tab, c.type)), QString::fromLatin1(c.bar))
        << clock(c.tick).toStdString() << " tab " << c.tab;
  }
  EXPECT_EQ(clock(KxDataUtil::getJiaoYi(kAShares, at(12, 15, 33))), QStringLiteral("14 11:30:33"));
}

TEST(KxChartDataUtilTest, TheStartTimeIsCutWhereTheSlotRunsPastTheSession) {
  // 11:45 on hour bars of 09:30-12:00: the slot would end at 12:30.
  EXPECT_EQ(KxDataUtil::getStartTime(kHongKong, at(11, 45), 60, 1), 150);
  EXPECT_EQ(KxDataUtil::getStartTime(kHongKong, at(10, 45), 60, 1), 75);
  // US stocks may end their last slot one minute after the session.
  const TradeSessions us = TradeSessions::parse(QStringLiteral("09:30-15:59"));
  EXPECT_EQ(KxDataUtil::getStartTime(us, at(15, 30), 30, 2), 360);
  EXPECT_EQ(KxDataUtil::getStartTime(us, at(15, 30), 30, 3), 389);
  EXPECT_EQ(KxDataUtil::getStartTime(kAShares, at(12, 0), 5, 3), 0);
}

TEST(KxChartDataUtilTest, HongKongHourBarsCountTradingMinutesFromTheirSession) {
  const MinuteMap map(kHongKong);
  const struct {
    qint64 tick;
    const char* bar;
  } cases[] = {
      {at(9, 42), "14 10:30:00"},
      {at(11, 45, 30), "14 13:30:00"},  // the hour across the lunch break
      {at(13, 10), "14 13:30:00"},
      {at(15, 50), "14 16:00:00"},  // past the last boundary: the day's last minute
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clock(KxDataUtil::calTime2(kHongKong, map, c.tick, 5)), QString::fromLatin1(c.bar))
        << clock(c.tick).toStdString();
  }
  EXPECT_FALSE(KxDataUtil::calTime2(kHongKong, map, at(12, 30), 5));
}

TEST(KxChartDataUtilTest, UsHourBarsAcrossMidnightEndOnTheNextDay) {
  // A session that starts at 23:00 puts a boundary on 00:00 itself.
  const TradeSessions night = TradeSessions::parse(QStringLiteral("23:00-23:59|00:00-05:00"));
  const MinuteMap map(night);
  const struct {
    qint64 tick;
    const char* bar;
  } cases[] = {
      {at(23, 20), "15 00:00:00"},
      {at(23, 59, 40), "15 00:00:00"},
      {at(0, 10), "14 01:00:00"},
      {at(4, 50), "14 05:00:00"},
  };
  for (const auto& c : cases) {
    const std::optional<qint64> bar = KxDataUtil::calTime3(map, c.tick, 5);
    EXPECT_EQ(clock(bar), QString::fromLatin1(c.bar)) << clock(c.tick).toStdString();
    ASSERT_TRUE(bar);
    EXPECT_GE(*bar, c.tick);
  }
  EXPECT_FALSE(KxDataUtil::calTime3(map, at(12, 0), 5));
}

TEST(KxChartDataUtilTest, MinuteTextsReadTheirHoursAndMinutes) {
  EXPECT_EQ(KxDataUtil::getTimeMinuteCount(QStringLiteral("09:30")), 570);
  EXPECT_EQ(KxDataUtil::getTimeMinuteCount(QStringLiteral("23:59")), 1439);
  EXPECT_FALSE(KxDataUtil::getTimeMinuteCount(QStringLiteral("0930")));
  EXPECT_FALSE(KxDataUtil::getTimeMinuteCount(QStringLiteral("9:3o")));
  EXPECT_EQ(KxDataUtil::getMinuteCountByMilliseconds(at(13, 7, 59)), 787);
}

}  // namespace
