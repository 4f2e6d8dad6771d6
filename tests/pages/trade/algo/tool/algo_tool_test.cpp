// The algorithmic-order time rules against a fixed clock on 15 Dec 2026:
// default and option windows around the sessions and the midday break,
// whole-second comparison, continuous-trading seconds and the sub-order check.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include "pages/trade/algo/tool/algo_tool.h"
#include "services/bean/algo_order_model.h"

namespace {

const QDate kDay(2026, 12, 15);

QDateTime at(int h, int m, int s = 0, int ms = 0) { return QDateTime(kDay, QTime(h, m, s, ms)); }

// A tool whose "now" is `now`.
AlgoTool toolAt(const QDateTime& now) {
  return AlgoTool([now] { return now; });
}

// Today's window text of h:m.
QString day(const char* hhmm) { return QStringLiteral("2026-12-15 ") + QString::fromLatin1(hhmm); }

QStringList win(const char* start, const char* end) { return {day(start), day(end)}; }

struct WindowCase {
  int stockType;
  QDateTime now;
  QStringList expected;
};

}  // namespace

TEST(AlgoToolTimes, TextsAndWholeSecondsTruncateTowardZero) {
  EXPECT_EQ(AlgoTool::dateString(at(9, 5, 59, 999)), day("09:05"));
  EXPECT_EQ(AlgoTool::formatTime(day("09:05")), "09:05");
  EXPECT_EQ(AlgoTool::formatTime(day("14:55")), "14:55");

  struct Case {
    QDateTime a, b;
    qint64 seconds;
    bool notBefore;
  };
  const Case cases[] = {
      {at(10, 0, 0, 999), at(10, 0), 0, true},
      {at(10, 0), at(10, 0, 0, 999), 0, true},   // less than a second early counts as on time
      {at(10, 0), at(10, 0, 1), -1, false},
      {at(10, 0, 1, 500), at(10, 0), 1, true},
      {at(9, 29, 58, 900), at(9, 30), -1, false},  // -1.1 s
      {at(11, 0), at(10, 0), 3600, true},
      {at(10, 0), at(11, 0), -3600, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlgoTool::getTimeSeconds(c.a, c.b), c.seconds) << c.a.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(AlgoTool::differenceTime(c.a, c.b), c.notBefore) << c.a.toString(Qt::ISODateWithMs).toStdString();
  }
}

TEST(AlgoToolWindows, TheDefaultWindowFollowsTheSessionsAndTheMiddayBreak) {
  const WindowCase cases[] = {
      // Shanghai and Shenzhen: 9:30 to 14:55, break 11:30 to 13:00.
      {3, at(9, 29, 58, 900), win("09:31", "14:55")},
      {3, at(9, 29, 59, 500), win("09:32", "14:55")},  // counts as 9:30: 9:29 plus 3 minutes
      {3, at(10, 0, 30), win("10:03", "14:55")},
      {3, at(11, 29, 58), win("11:32", "14:55")},
      {3, at(11, 29, 59, 500), win("13:01", "14:55")},  // counts as 11:30, inside the break
      {3, at(12, 10), win("13:01", "14:55")},
      {3, at(12, 59, 59, 500), win("13:02", "14:55")},  // counts as 13:00: 12:59 plus 3 minutes
      {3, at(13, 0), win("13:03", "14:55")},
      {3, at(14, 51, 59), win("14:54", "14:55")},
      {3, at(14, 52, 10), win("14:55", "14:55")},
      {3, at(14, 55), win("14:55", "14:55")},
      {3, at(16, 0), win("14:55", "14:55")},
      // Hong Kong and US: 9:00 to 15:55, no break left out.
      {1, at(8, 59, 58), win("09:01", "15:55")},
      {1, at(8, 59, 59, 500), win("09:02", "15:55")},
      {2, at(9, 0), win("09:03", "15:55")},
      {1, at(12, 10), win("12:13", "15:55")},
      {1, at(23, 59, 59), win("15:55", "15:55")},
      {2, at(15, 51, 59), win("15:54", "15:55")},
      {1, at(15, 55), win("15:55", "15:55")},
  };
  for (const WindowCase& c : cases)
    EXPECT_EQ(toolAt(c.now).onInitTimeArea(c.stockType), c.expected)
        << "type " << c.stockType << " at " << c.now.toString(Qt::ISODateWithMs).toStdString();
}

TEST(AlgoToolWindows, ADefaultStartPastTheEndStaysWhereItFalls) {
  // Three minutes from now starts after the end: unlike the option window,
  // the stock window is not folded onto its end (the form's window check
  // refuses it). Only from the end itself on are both texts the end.
  const WindowCase cases[] = {
      {3, at(14, 53), win("14:56", "14:55")},
      {3, at(14, 54, 58), win("14:57", "14:55")},
      {3, at(14, 54, 59, 999), win("14:55", "14:55")},  // counts as 14:55
      {1, at(15, 54), win("15:57", "15:55")},
      {2, at(15, 53), win("15:56", "15:55")},
      {2, at(15, 54, 59, 500), win("15:55", "15:55")},  // counts as 15:55
  };
  for (const WindowCase& c : cases)
    EXPECT_EQ(toolAt(c.now).onInitTimeArea(c.stockType), c.expected)
        << "type " << c.stockType << " at " << c.now.toString(Qt::ISODateWithMs).toStdString();
}

TEST(AlgoToolWindows, TheOptionWindowStartsAQuarterOfAnHourAhead) {
  const WindowCase cases[] = {
      {3, at(14, 45), win("14:55", "14:55")},  // 15:00 is past 14:55
      {1, at(10, 50), win("11:05", "15:55")},
      {3, at(10, 50, 40), win("11:05", "14:55")},
      {3, at(14, 39, 59), win("14:54", "14:55")},
      {3, at(14, 40, 30), win("14:55", "14:55")},
      {2, at(15, 39), win("15:54", "15:55")},
      {2, at(23, 50), win("15:55", "15:55")},  // 0:05 tomorrow is after today's end
  };
  for (const WindowCase& c : cases)
    EXPECT_EQ(toolAt(c.now).getQueryTimeArea(c.stockType), c.expected)
        << "type " << c.stockType << " at " << c.now.toString(Qt::ISODateWithMs).toStdString();
}

TEST(AlgoToolContinuous, TheMiddayBreakIsLeftOut) {
  struct Case {
    const char* start;
    const char* end;
    qint64 seconds;
    bool canContinue;
  };
  const Case cases[] = {
      {"11:00", "13:30", 1800 + 1800, true},
      {"11:40", "12:50", 0, false},
      {"11:40", "13:10", 600, true},
      {"11:30", "13:00", 0, false},
      {"11:30", "11:31", 0, false},
      {"13:00", "14:55", 6900, true},
      {"09:30", "11:30", 7200, true},
      {"09:31", "11:29", 7080, true},
      {"09:31", "12:15", 7140, true},
      {"09:31", "14:55", 7140 + 6900, true},
      {"10:00", "10:00", 0, false},
      {"14:00", "10:00", -14400, true},  // an end before the start counts as trading
      {"11:45", "10:00", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlgoTool::continuousSeconds(day(c.end), day(c.start)), c.seconds) << c.start << "-" << c.end;
    EXPECT_EQ(AlgoTool::canContinueOrder(day(c.end), day(c.start)), c.canContinue) << c.start << "-" << c.end;
  }
}

TEST(AlgoToolSubOrders, LimitsPerKindWithDefaultsAndConfiguration) {
  AlgoTimeInfo config;
  config.twaptime = QStringLiteral("60");
  config.twapNumLimit = QStringLiteral("1000");
  config.vwaptime = QStringLiteral("10");
  config.vwapNumLimit = QStringLiteral("5000");
  config.triggertime = QStringLiteral("5");  // not used
  config.triggerNumLimit = QStringLiteral("1000");
  AlgoTimeInfo unreadable;
  unreadable.twaptime = QStringLiteral("0");
  unreadable.twapNumLimit = QStringLiteral("3万");
  unreadable.vwaptime = QStringLiteral("x");

  struct Case {
    std::optional<AlgoTimeInfo> config;
    int algoType;
    qint64 limit;
  };
  const Case limits[] = {
      {std::nullopt, 1, 30000}, {std::nullopt, 2, 30000}, {std::nullopt, 3, 300000}, {std::nullopt, 0, 30000},
      {config, 1, 1000},        {config, 2, 5000},        {config, 3, 1000},         {config, 4, 30000},
      {AlgoTimeInfo{}, 3, 300000}, {unreadable, 1, 30000},
  };
  for (const Case& c : limits) EXPECT_EQ(AlgoTool::subOrderLimit(c.config, c.algoType), c.limit) << c.algoType;
}

TEST(AlgoToolSubOrders, OneSubOrderMustStayWithinTheLimit) {
  AlgoTimeInfo config;
  config.twaptime = QStringLiteral("60");
  config.twapNumLimit = QStringLiteral("1000");
  config.vwaptime = QStringLiteral("10");
  config.vwapNumLimit = QStringLiteral("5000");
  config.triggertime = QStringLiteral("5");
  config.triggerNumLimit = QStringLiteral("1000");
  AlgoTimeInfo zeroInterval;
  zeroInterval.twaptime = QStringLiteral("0");
  AlgoTimeInfo negativeInterval;
  negativeInterval.twaptime = QStringLiteral("-20");
  negativeInterval.vwaptime = QStringLiteral("-1");

  struct Case {
    std::optional<AlgoTimeInfo> config;
    const char* start;
    const char* end;
    int stockType;
    qint64 quantity;
    int algoType;
    bool passes;
  };
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      // 10 minutes, 20 s apart: 30 sub-orders of at most 30,000.
      {none, "10:00", "10:10", 1, 900000, 1, true},
      {none, "10:00", "10:10", 1, 900001, 1, false},
      {none, "10:00", "10:10", 3, 600000, 1, true},  // 20,000 each
      {none, "10:00", "10:10", 3, 900001, 2, false},
      {none, "10:00", "10:10", 2, 900001, 0, false},  // an unknown kind takes 30,000 and 20 s
      // Across the break: 10 minutes of trading for Shanghai and Shenzhen,
      // 100 minutes (300 sub-orders) for the others.
      {none, "11:25", "13:05", 3, 900000, 1, true},
      {none, "11:25", "13:05", 3, 900001, 1, false},
      {none, "11:25", "13:05", 1, 9000000, 1, true},
      {none, "11:25", "13:05", 1, 9000001, 1, false},
      // Configured: TWAP 10 sub-orders of 1,000; VWAP 60 sub-orders of 5,000.
      {config, "10:00", "10:10", 1, 10000, 1, true},
      {config, "10:00", "10:10", 1, 10001, 1, false},
      {config, "10:00", "10:10", 1, 300000, 2, true},
      {config, "10:00", "10:10", 1, 300001, 2, false},
      // A zero interval takes the default 20 s.
      {zeroInterval, "10:00", "10:10", 1, 900000, 1, true},
      {zeroInterval, "10:00", "10:10", 1, 900001, 1, false},
      // So does a negative one, which would make every sub-order negative
      // and let any quantity through.
      {negativeInterval, "10:00", "10:10", 1, 900000, 1, true},
      {negativeInterval, "10:00", "10:10", 1, 900001, 1, false},
      {negativeInterval, "10:00", "10:10", 1, 900001, 2, false},
      // A trigger order is one order of the whole quantity, whatever the window.
      {none, "10:00", "10:10", 1, 300000, 3, true},
      {none, "10:00", "10:10", 1, 300001, 3, false},
      {none, "11:40", "12:50", 3, 300001, 3, false},
      {none, "14:00", "10:00", 3, 300001, 3, false},
      {config, "10:00", "14:00", 1, 1000, 3, true},
      {config, "10:00", "14:00", 1, 1001, 3, false},
      // No seconds, or a window running backwards: nothing to cut, it passes.
      {none, "11:40", "12:50", 3, 1000000000, 1, true},
      {none, "10:10", "10:00", 1, 1000000000, 2, true},
      {none, "10:00", "10:00", 1, 1000000000, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AlgoTool::getTWapSubOrdersNum(c.config, day(c.end), day(c.start), c.stockType, c.quantity, c.algoType),
              c.passes)
        << c.start << "-" << c.end << " type " << c.stockType << " qty " << c.quantity << " kind " << c.algoType;
}

TEST(AlgoToolOrder, TheOrderBodyCarriesTheWindowTextsAndNullsOutsideATrigger) {
  const QStringList window = toolAt(at(10, 0, 30)).onInitTimeArea(3);
  AlgoOrderModel twap;
  twap.algoType = AlgoOrderModel::kTwap;
  twap.name = QStringLiteral("100001");
  twap.startTime = window[0];
  twap.endTime = window[1];
  twap.priceType = AlgoOrderModel::kMarket;
  twap.price = QStringLiteral("2");
  twap.num = QStringLiteral("12000");
  twap.tradeType = AlgoOrderModel::kSell;
  EXPECT_EQ(QByteArray::fromStdString(twap.toJson().dump()),
            R"({"algoType":1,"name":"100001","startTime":"2026-12-15 10:03","endTime":"2026-12-15 14:55",)"
            R"("priceType":2,"price":"2","num":"12000","tradeType":2,"trigger":null,"triggerPrice":null})");

  AlgoOrderModel trigger = twap;
  trigger.algoType = AlgoOrderModel::kTrigger;
  trigger.priceType = AlgoOrderModel::kLimit;
  trigger.price = QStringLiteral("12.50");
  trigger.tradeType = AlgoOrderModel::kBuy;
  trigger.trigger = QStringLiteral("<=");
  trigger.triggerPrice = QStringLiteral("12.3");
  EXPECT_EQ(QByteArray::fromStdString(trigger.toJson().dump()),
            R"({"algoType":3,"name":"100001","startTime":"2026-12-15 10:03","endTime":"2026-12-15 14:55",)"
            R"("priceType":1,"price":"12.50","num":"12000","tradeType":1,"trigger":"<=","triggerPrice":"12.3"})");
}
