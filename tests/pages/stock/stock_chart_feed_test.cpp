// The chart feed on hand-made replies: the last bar's re-stamp or removal
// when a K-line reply is built, the intraday build, and pushed quotes moving
// or appending the last bar or point, with indicators equal to a full pass.
#include <gtest/gtest.h>

#include <QDateTime>

#include "pages/stock/stock_chart_feed.h"
#include "services/bean/stock_info.h"

namespace {

// The tests build the text a server would send, hand it to a StockChartFeed and read back the bar
// list or the intraday line it keeps. The calls follow one path: reset for an instrument, then the
// tab and the trading hours, then a reply, and after that quotes through applyQuote, which changes
// the kept list and reports what it did. Times are rounded up to the end of a period, and that
// decides whether a quote moves the last entry or starts a new one. These hours, with a lunch
// break between two sessions, serve all the tests.
const QString kAShare = QStringLiteral("09:30-11:30|13:00-15:00");

// Reads the text as local time and gives milliseconds since the epoch, the unit of a bar's time
// field.
qint64 at(const char* text) {
  return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss")).toMSecsSinceEpoch();
}

// Bars given oldest first as (stamp, close); the reply lists them newest first.
RespStockKLine kLineReply(const QList<std::pair<const char*, double>>& bars) {
  RespStockKLine reply;
  reply.code = QStringLiteral("0");
  for (auto it = bars.crbegin(); it != bars.crend(); ++it) {
    const QString close = QString::number(it->second);
    // A bar given as 20261215102500 with close 10 becomes 10|11|0|9|10|100|20261215102500, so high
    // and low lie one above and one below the close and each bar has volume 100.
    reply.data.append({QStringLiteral("%1|%2|0|%3|%4|100|%5")
                           .arg(close, QString::number(it->second + 1), QString::number(it->second - 1), close,
                                QString::fromLatin1(it->first))});
  }
  return reply;
}

RespStockMinute minuteReply(const QStringList& stamps) {
  QStringList entries;
  // The first entry has one field more than the rest: 10|10|10.1|50|stamp against
  // 10|10.2|60|stamp. All entries are joined with a plus sign into a single row.
  for (int i = 0; i < stamps.size(); ++i)
    entries.append(i == 0 ? QStringLiteral("10|10|10.1|50|") + stamps[i] : QStringLiteral("10|10.2|60|") + stamps[i]);
  RespStockMinute reply;
  reply.code = QStringLiteral("0");
  reply.data.append({entries.join(QLatin1Char('+'))});
  return reply;
}

// Rise and percentage are worked out from a base of 10: a price of 10.4 gives 0.4 and 4 percent.
// The average is fixed at 10.05, so a test can recognise it in the point the quote reached.
StockInfo quote(const char* time, double price, double lastQty) {
  StockInfo stock;
  stock.updateTime = QString::fromLatin1(time);
  stock.lastPrice = price;
  stock.detailToSet().lastQty = lastQty;
  stock.riseNum = price - 10;
  stock.risePercent = (price - 10) * 10;
  stock.detailToSet().averagePrice = 10.05;
  return stock;
}

// The reset has to come first, because it empties the trading hours. The feed comes back ready to
// build as soon as a reply is set.
StockChartFeed feedOn(int tab, const QString& hours = kAShare, int type = 3, bool isIndex = false) {
  StockChartFeed feed;
  feed.reset(type, isIndex, 2);
  feed.setTab(tab);
  feed.setTradeTime(hours);
  return feed;
}

// The indicators of `bars` equal those of a full pass over them.
void expectFullPassValues(const QList<KLineInfo>& bars) {
  // The full pass runs on a copy, so the values the feed worked out push by push stay as they were
  // for the comparison.
  QList<KLineInfo> again = bars;
  KxDataUtil::calculate(again);
  // A push touches the last bar or adds one behind it, so the last bar is where a shortcut in the
  // indicators would show.
  const KLineInfo& a = bars.last();
  const KLineInfo& b = again.last();
  EXPECT_DOUBLE_EQ(a.ma5, b.ma5);
  EXPECT_DOUBLE_EQ(a.macd, b.macd);
  EXPECT_DOUBLE_EQ(a.rsi, b.rsi);
  EXPECT_DOUBLE_EQ(a.k, b.k);
  EXPECT_DOUBLE_EQ(a.bollUpper, b.bollUpper);
}

TEST(StockChartFeed, TheLastBarOfAReplyIsStampedWithTheEndOfItsPeriodOrRemovedOutsideTheSessions) {
  const struct {
    const char* last;
    std::optional<const char*> expected;  // none: removed
  } cases[] = {
      {"20261215103127", "20261215103500"},  // still forming: moved to its period's end
      {"20261215103500", "20261215103500"},  // on a period end already
      {"20261215120500", std::nullopt},      // in the lunch break
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    StockChartFeed feed = feedOn(2);
    // Two finished bars stand before the one under test, so a removal leaves a list that can still
    // be checked.
    feed.setKLineReply(kLineReply({{"20261215102500", 10}, {"20261215103000", 10.5}, {c.last, 11}}));
    ASSERT_TRUE(feed.kLineParam());
    const QList<KLineInfo>& bars = feed.kLineParam()->list;
    if (c.expected) {
      ASSERT_EQ(bars.size(), 3);
      EXPECT_EQ(bars.last().timeText, QString::fromLatin1(*c.expected));
      // The numeric time has to move along with the text: 10:31:27 becomes 10:35:00 in both, as
      // this tab has periods of five minutes.
      EXPECT_EQ(bars.last().time, at("2026-12-15 10:35:00"));
    } else {
      ASSERT_EQ(bars.size(), 2);
      EXPECT_EQ(bars.last().timeText, QStringLiteral("20261215103000"));
    }
    EXPECT_EQ(feed.kLineParam()->tab, 2);
  }
}

TEST(StockChartFeed, ABuildWaitsForBothTheHoursAndItsReply) {
  // Set up by hand instead of with feedOn, because the hours must be missing when the reply
  // arrives.
  StockChartFeed feed;
  feed.reset(3, false, 3);
  feed.setTab(6);
  feed.setKLineReply(kLineReply({{"20261214000000", 10}, {"20261215000000", 11}}));
  EXPECT_FALSE(feed.kLineParam());
  // The reply was kept, so setting the hours is enough to build from it.
  feed.setTradeTime(kAShare);
  ASSERT_TRUE(feed.kLineParam());
  EXPECT_EQ(feed.kLineParam()->decimal, 3);

  // The daily bar is never removed, whatever its time of day.
  feed.setKLineReply(kLineReply({{"20261214000000", 10}, {"20261215000000", 11}}));
  EXPECT_EQ(feed.kLineParam()->list.size(), 2);
}

TEST(StockChartFeed, PushesMoveTheLastBarOrAppendOneAndKeepTheIndicatorsOfAFullPass) {
  StockChartFeed feed = feedOn(2);
  QList<std::pair<const char*, double>> bars;
  static const char* const kStamps[] = {"20261215094000", "20261215094500", "20261215095000", "20261215095500",
                                        "20261215100000", "20261215100500", "20261215101000", "20261215101500",
                                        "20261215102000", "20261215102500", "20261215103000", "20261215103500"};
  double close = 10;
  // The closes rise from 10.1 to 11.2, which gives the indicators twelve different bars to work
  // on.
  for (const char* stamp : kStamps) bars.append({stamp, close += 0.1});
  feed.setKLineReply(kLineReply(bars));
  // A copy, because the pushes below change this bar in place.
  const KLineInfo before = feed.kLineParam()->list.last();

  // Within the last bar's period: high, low, close and volume move.
  EXPECT_EQ(feed.applyQuote(quote("2026-12-15 10:33:00", before.high + 2, 40)), StockChartFeed::QuoteEffect::Updated);
  // The quantity is 0 here, so the volume grows by the 40 of the first push alone. The price falls
  // below the low while the high from the first push must stay.
  EXPECT_EQ(feed.applyQuote(quote("2026-12-15 10:34:00", before.low - 2, 0)), StockChartFeed::QuoteEffect::Updated);
  // Refers to the feed's own list, so the checks after the later pushes see the added bar through
  // the same name.
  const QList<KLineInfo>& list = feed.kLineParam()->list;
  ASSERT_EQ(list.size(), int(std::size(kStamps)));
  EXPECT_EQ(list.last().high, before.high + 2);
  EXPECT_EQ(list.last().low, before.low - 2);
  EXPECT_EQ(list.last().close, before.low - 2);
  EXPECT_EQ(list.last().open, before.open);
  EXPECT_EQ(list.last().volume, before.volume + 40);
  EXPECT_EQ(list.last().time, before.time);
  expectFullPassValues(list);

  // The next period: a new bar at the last price.
  EXPECT_EQ(feed.applyQuote(quote("2026-12-15 10:36:10", 12.5, 7)), StockChartFeed::QuoteEffect::Updated);
  ASSERT_EQ(list.size(), int(std::size(kStamps)) + 1);
  EXPECT_EQ(list.last().timeText, QStringLiteral("20261215104000"));
  for (double price : {list.last().open, list.last().high, list.last().low, list.last().close}) EXPECT_EQ(price, 12.5);
  // A new bar starts with the quote's own quantity and takes nothing over from the bar before.
  EXPECT_EQ(list.last().volume, 7);
  expectFullPassValues(list);

  // Before the first session nothing moves.
  EXPECT_EQ(feed.applyQuote(quote("2026-12-15 08:10:00", 99, 5)), StockChartFeed::QuoteEffect::None);
  EXPECT_EQ(list.last().close, 12.5);
}

TEST(StockChartFeed, OnTheDailyTabEveryPushMergesIntoTheLastBar) {
  StockChartFeed feed = feedOn(6);
  feed.setKLineReply(kLineReply({{"20261211000000", 10}, {"20261214000000", 11}}));
  // The quote is from the following day and long after the close, yet it must neither be ignored
  // nor open a bar of its own.
  EXPECT_EQ(feed.applyQuote(quote("2026-12-15 20:00:00", 15, 3)), StockChartFeed::QuoteEffect::Updated);
  ASSERT_EQ(feed.kLineParam()->list.size(), 2);
  EXPECT_EQ(feed.kLineParam()->list.last().close, 15);
  EXPECT_EQ(feed.kLineParam()->list.last().high, 15);
}

TEST(StockChartFeed, AnIndexStampsItsSecondTabOnThirtyMinuteBoundaries) {
  StockChartFeed feed = feedOn(2, kAShare, 3, true);
  // For an index, tab 2 is aligned like tab 4, so 10:01:00 moves to 10:30:00 and not to 10:05:00.
  EXPECT_EQ(feed.alignmentTab(), 4);
  EXPECT_EQ(feed.alignedTime(at("2026-12-15 10:01:00")), at("2026-12-15 10:30:00"));
  // From tab 4 on, an index is aligned like the daily tab.
  for (int tab : {4, 5, 6}) {
    feed.setTab(tab);
    EXPECT_EQ(feed.alignmentTab(), KxDataUtil::kDayTab);
  }
}

TEST(StockChartFeed, IntradayPushesAppendAPointPerMinuteAndAskForANewDay) {
  StockChartFeed feed = feedOn(0);
  feed.setMinuteReply(minuteReply({QStringLiteral("20261215093100"), QStringLiteral("20261215093200")}));
  ASSERT_TRUE(feed.minuteParam());
  const MinuteChartParamInfo& param = *feed.minuteParam();
  // Each session of two hours has 121 minutes when both ends are counted, so the two make 242.
  EXPECT_EQ(param.totalMinutes, 242);
  EXPECT_EQ(param.tradeTime, kAShare);
  ASSERT_EQ(param.list.size(), 2);

  // 09:32:30 falls in the minute that ends at 09:33:00. The line ends at 09:32:00, so a point is
  // added.
  EXPECT_EQ(feed.applyQuote(quote("2026-12-15 09:32:30", 10.4, 30)), StockChartFeed::QuoteEffect::Updated);
  ASSERT_EQ(feed.minuteParam()->list.size(), 3);
  EXPECT_EQ(feed.minuteParam()->list.last().timeText, QStringLiteral("20261215093300"));
  EXPECT_EQ(feed.minuteParam()->list.last().volume, 30);

  // Still the same minute, so the point takes the new price and the volumes add up: 30 and 12 give
  // 42.
  EXPECT_EQ(feed.applyQuote(quote("2026-12-15 09:32:50", 10.6, 12)), StockChartFeed::QuoteEffect::Updated);
  const MinuteInfo& last = feed.minuteParam()->list.last();
  EXPECT_EQ(feed.minuteParam()->list.size(), 3);
  EXPECT_EQ(last.price, 10.6);
  EXPECT_EQ(last.volume, 42);
  EXPECT_EQ(last.avgPrice, 10.05);
  // Again a copy, so the RSI kept by the feed can be held against one worked out over the whole
  // line.
  QList<MinuteInfo> again = feed.minuteParam()->list;
  KxDataUtil::calcMinuteRSI(again);
  EXPECT_DOUBLE_EQ(last.rsi, again.last().rsi);

  // A quote from the next day leaves the line as it is. The result tells the caller to ask for the
  // new day's data.
  EXPECT_EQ(feed.applyQuote(quote("2026-12-16 09:31:00", 10.6, 12)), StockChartFeed::QuoteEffect::NewDay);
  EXPECT_EQ(feed.minuteParam()->list.size(), 3);
}

TEST(StockChartFeed, TheTradeScreensFeedLabelsBarsByTabOneAndTakesALaterDaysQuoteIntoTheLine) {
  // With labelsFollowTab off the built bars are labelled 1 even on tab 6, and with reloadOnNewDay
  // off a later day is not reported as NewDay.
  StockChartFeed feed(StockChartFeed::Behaviour{.labelsFollowTab = false, .reloadOnNewDay = false});
  feed.reset(3, false, 2);
  feed.setTab(6);
  feed.setTradeTime(kAShare);
  feed.setKLineReply(kLineReply({{"20261211000000", 10}, {"20261214000000", 11}}));
  ASSERT_TRUE(feed.kLineParam());
  EXPECT_EQ(feed.kLineParam()->tab, 1);

  feed.setTab(0);
  feed.setMinuteReply(minuteReply({QStringLiteral("20261215093100"), QStringLiteral("20261215093200")}));
  ASSERT_TRUE(feed.minuteParam());
  EXPECT_EQ(feed.applyQuote(quote("2026-12-16 09:31:00", 10.6, 12)), StockChartFeed::QuoteEffect::Updated);
  ASSERT_EQ(feed.minuteParam()->list.size(), 3);
  // The same quote that gave NewDay with the default behaviour is now added as a point. A quote
  // exactly on 09:31:00 counts towards the minute that follows, so the stamp is 09:32:00.
  EXPECT_EQ(feed.minuteParam()->list.last().timeText, QStringLiteral("20261216093200"));
}

TEST(StockChartFeed, ANewInstrumentForgetsHoursRepliesAndInputs) {
  StockChartFeed feed = feedOn(0);
  feed.setMinuteReply(minuteReply({QStringLiteral("20261215093100")}));
  ASSERT_TRUE(feed.minuteParam());
  feed.reset(1, false, 3);
  EXPECT_FALSE(feed.minuteParam());
  EXPECT_TRUE(feed.tradeTime().isEmpty());
  feed.setTradeTime(kAShare);
  // The hours are back but the line is not, so the reset dropped the reply as well. Had it been
  // kept, setting the hours would have built the old instrument's line again.
  EXPECT_FALSE(feed.minuteParam());
}

}  // namespace
