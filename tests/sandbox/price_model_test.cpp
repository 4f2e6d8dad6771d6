// The sandbox's trading days as the charts read them: the US day opens in the
// evening and trades on past local midnight, and its minutes, bars and quote
// times belong to the day that opened, read back through the terminal's own
// session and chart parsers.
#include <gtest/gtest.h>

#include <QDateTime>

#include "kline_chart/kx_chart_data_util.h"
#include "kline_chart/minute_map.h"
#include "kline_chart/trade_sessions.h"
#include "market.h"
#include "price_model.h"

namespace {

using namespace sandbox;

const Instrument& first(const Market& market, Family family) {
  for (const Instrument& instrument : market.instruments())
    if (instrument.family == family && instrument.kind == Kind::Stock) return instrument;
  throw std::logic_error("no stock of that family");
}

QDateTime local(int day, int hour, int minute) { return QDateTime(QDate(2026, 12, day), QTime(hour, minute)); }

TEST(SandboxTradingDay, SessionTextsPerMarketAsTheChartsParseThem) {
  const struct {
    Family family;
    const char* text;
    int minutes;  // what the terminal's minute map counts, ends included
  } cases[] = {
      {Family::China, "09:30-11:30|13:00-15:00", 242},
      {Family::HongKong, "09:30-12:00|13:00-16:00", 332},
      {Family::Us, "21:30-23:59|00:00-04:00", 391},
  };
  for (const auto& c : cases) {
    const QString text = sessionsOf(c.family).text();
    EXPECT_EQ(text, QString::fromLatin1(c.text));
    EXPECT_EQ(MinuteMap(TradeSessions::parse(text)).totalMinutes(), c.minutes) << c.text;
  }
  EXPECT_EQ(sessionsOf(Family::Us).totalMinutes(), 390);
}

TEST(SandboxTradingDay, TheNightBelongsToTheDayThatOpenedTheEveningBefore) {
  const TradingSessions& us = sessionsOf(Family::Us);
  const struct {
    QDateTime now;
    QDate day;
    int minute;
  } cases[] = {
      {local(15, 2, 0), QDate(2026, 12, 14), 26 * 60},   // Tuesday 02:00: Monday's night
      {local(15, 3, 59), QDate(2026, 12, 14), 27 * 60 + 59},
      {local(15, 4, 0), QDate(2026, 12, 15), 4 * 60},    // closed: Tuesday's day, not yet open
      {local(15, 21, 30), QDate(2026, 12, 15), 21 * 60 + 30},
      {local(15, 0, 0), QDate(2026, 12, 14), 24 * 60},
  };
  for (const auto& c : cases) {
    const TradingMoment moment = tradingMoment(us, c.now);
    EXPECT_EQ(moment.day, c.day) << c.now.toString().toStdString();
    EXPECT_EQ(moment.minute, c.minute) << c.now.toString().toStdString();
  }
  // Days that close before midnight never reach back.
  const TradingMoment china = tradingMoment(sessionsOf(Family::China), local(15, 2, 0));
  EXPECT_EQ(china.day, QDate(2026, 12, 15));
  EXPECT_EQ(china.minute, 120);
}

TEST(SandboxTradingDay, AUsIntradayDayRunsFromTheEveningIntoTheNextDate) {
  const Market market(7, 60);
  const Instrument& stock = first(market, Family::Us);
  const TradeSessions sessions = TradeSessions::parse(sessionsOf(Family::Us).text());
  const MinuteMap map(sessions);

  // Monday's day at Tuesday 02:00: 270 minutes done and the 271st begun.
  const QDateTime now = local(15, 2, 0);
  const std::optional<MinuteChartParamInfo> day = KxDataUtil::parseMinuteStr(intradayText(stock, now));
  ASSERT_TRUE(day.has_value());
  ASSERT_EQ(day->list.size(), 271);
  EXPECT_EQ(day->list.first().timeText, QStringLiteral("20261214213100"));
  EXPECT_EQ(day->list.last().timeText, QStringLiteral("20261215020100"));
  EXPECT_EQ(day->list[149].timeText, QStringLiteral("20261215000000")) << "the minute that ends at midnight";
  qint64 previous = 0;
  for (const MinuteInfo& point : day->list) {
    EXPECT_GT(point.time, previous) << point.timeText.toStdString();
    previous = point.time;
    EXPECT_FALSE(KxDataUtil::isTimeOut(sessions, point.time)) << point.timeText.toStdString();
    EXPECT_TRUE(map.indexOf(KxDataUtil::getMinuteCountByMilliseconds(point.time)).has_value()) << point.timeText.toStdString();
  }
  EXPECT_EQ(day->preClose, PriceModel(stock, QDate(2026, 12, 14)).previousClose(0));

  // The quote of the night is Monday's, stamped with the minute it reached.
  const Quote quote = quoteAt(stock, now);
  EXPECT_EQ(quote.time, now);
  EXPECT_EQ(quote.last, day->list.last().price);
}

TEST(SandboxTradingDay, UsBarsRunAcrossMidnightAndDayBarsKeepTheirTradingDate) {
  const Market market(7, 60);
  const Instrument& stock = first(market, Family::Us);
  const TradeSessions sessions = TradeSessions::parse(sessionsOf(Family::Us).text());
  const QDateTime now = local(16, 1, 0);  // Wednesday 01:00: Tuesday's night

  const std::vector<Bar> hours = klineBars(stock, 60, 12, now);
  ASSERT_EQ(hours.size(), 12u);
  for (std::size_t i = 1; i < hours.size(); ++i) EXPECT_LT(hours[i - 1].end, hours[i].end);
  for (const Bar& bar : hours) {
    EXPECT_FALSE(KxDataUtil::isTimeOut(sessions, bar.end.toMSecsSinceEpoch())) << bar.end.toString().toStdString();
    EXPECT_TRUE(bar.end.time() >= QTime(21, 30) || bar.end.time() <= QTime(4, 0)) << bar.end.toString().toStdString();
  }
  EXPECT_EQ(hours.back().end, local(16, 2, 0)) << "the hour under way is stamped with its end";

  const std::vector<Bar> days = klineBars(stock, 24, 3, now);
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[0].end.date(), QDate(2026, 12, 11));  // Friday
  EXPECT_EQ(days[1].end.date(), QDate(2026, 12, 14));  // Monday, closed Tuesday 04:00
  EXPECT_EQ(days[2].end.date(), QDate(2026, 12, 15));  // Tuesday, still trading
  EXPECT_EQ(days[2].close, quoteAt(stock, now).last);
}

}  // namespace
