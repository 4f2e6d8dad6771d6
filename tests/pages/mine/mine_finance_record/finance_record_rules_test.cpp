// The contract list's rules as tables: the head bar and the three buttons
// of every status with and without the whole-day rule, the rule itself
// around its edges, and the status colours.
#include <gtest/gtest.h>

#include <QDateTime>

#include "pages/mine/mine_finance_record/finance_record_logic.h"
#include "pages/mine/mine_finance_record/finance_record_rules.h"

namespace {

namespace rules = finance_record_rules;
using rules::HeadBar;

TEST(FinanceRecordRules, BarAndButtonsOfEveryStatus) {
  const struct {
    const char* status;
    HeadBar bar;
    const char* first;
    bool firstWithDay, firstWithoutDay;
    bool second;
    bool thirdWithDay, thirdWithoutDay;
    bool asksForDate;
  } cases[] = {
      {"effect", HeadBar::Action, "融资提前终止", true, false, true, true, false, true},
      {"stopCheck", HeadBar::Action, "签署协议", false, false, false, true, false, true},
      {"stopSign", HeadBar::Action, "签署协议", true, true, false, true, false, true},
      {"changeCheck", HeadBar::Action, "融资提前终止", false, false, false, false, false, false},
      {"stop", HeadBar::Letter, "查看确认书", true, true, true, false, false, false},
      {"applyCheck", HeadBar::Note, "融资提前终止", true, true, true, false, false, false},
      {"applyFail", HeadBar::Note, "融资提前终止", true, true, true, false, false, false},
      {"expire", HeadBar::Note, "融资提前终止", true, true, true, false, false, false},
      {"", HeadBar::Note, "融资提前终止", true, true, true, false, false, false},
      {"somethingNew", HeadBar::Note, "融资提前终止", true, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    const QString status = QString::fromLatin1(c.status);
    SCOPED_TRACE(c.status);
    EXPECT_EQ(rules::headBarOf(status), c.bar);
    EXPECT_EQ(rules::getFirstBtn(status), QString::fromUtf8(c.first));
    EXPECT_EQ(rules::getFirstBtnClick(status, true), c.firstWithDay);
    EXPECT_EQ(rules::getFirstBtnClick(status, false), c.firstWithoutDay);
    EXPECT_EQ(rules::getSecondBtnClick(status), c.second);
    EXPECT_EQ(rules::getThirdBtnClick(status, true), c.thirdWithDay);
    EXPECT_EQ(rules::getThirdBtnClick(status, false), c.thirdWithoutDay);
    EXPECT_EQ(rules::needsLastTradeDate(status), c.asksForDate);
  }
}

TEST(FinanceRecordRules, TheWholeDayRuleNeedsTwentyFourHoursAndADate) {
  const QDateTime now(QDate(2026, 12, 15), QTime(10, 0));
  const struct {
    const char* date;
    bool holds;
    std::optional<qint64> days;
  } cases[] = {
      {"2026-12-17", true, 1},                  // midnight, 38 h ahead
      {"2026-12-16", false, 0},                 // midnight, 14 h ahead
      {"2026-12-16T10:00:00", true, 1},         // exactly one day
      {"2026-12-16T09:59:59", false, 0},        // a second short
      {"2026-12-16T09:00:00", false, 0},        // 23 hours
      {"2026-12-25 10:00:00", true, 10},        // a space for the T
      {"2026-12-14", false, -1},                // in the past
      {"2026-12-15T09:00:00", false, 0},        // an hour ago truncates to 0
      {"", false, std::nullopt},                // no reply yet
      {"not a date", false, std::nullopt},
      {"2026-13-01", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(rules::wholeDayRule(QString::fromLatin1(c.date), now), c.holds);
    EXPECT_EQ(rules::daysUntil(QString::fromLatin1(c.date), now), c.days);
  }
}

// The colour is the status's, whatever language the wording came in.
TEST(FinanceRecordRules, StatusColoursGoByTheStatusCodeNotItsWording) {
  const QColor normal(0xEE, 0xEE, 0xEE);
  const struct {
    const char* statusVal;
    QRgb colour;
  } cases[] = {
      {"effect", 0xFF2992E4},     {"applyFail", 0xFFFB5B51}, {"applyCheck", 0xFFFCBD31},
      {"changeCheck", 0xFFFCBD31}, {"stopCheck", 0xFFFCBD31}, {"stopSign", 0xFFF77D3E},
      {"stop", normal.rgba()},    {"expire", normal.rgba()}, {"", normal.rgba()},
      // A wording is no code.
      {"生效中", normal.rgba()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rules::statusColor(QString::fromUtf8(c.statusVal), normal).rgba(), c.colour) << c.statusVal;
}



// Each controller keeps the clock it was given: a fixed moment handed to
// one (a test's, say) never becomes another's present.
TEST(FinanceRecordClock, EachControllerJudgesTheDayByItsOwnClock) {
  const QDateTime now = QDateTime::currentDateTime();
  const QString inThreeDays = now.addDays(3).toString(Qt::ISODate);

  FinanceRecordLogic fixed([] { return QDateTime(QDate(2999, 1, 1), QTime(10, 0)); });
  fixed.state().lastTradeDate = inThreeDays;
  EXPECT_FALSE(fixed.judgeTradeDateOneDay()) << "the fixed moment lies past the date";

  FinanceRecordLogic system;
  system.state().lastTradeDate = inThreeDays;
  EXPECT_TRUE(system.judgeTradeDateOneDay()) << "the system's clock is three days before the date";

  system.setClock([] { return QDateTime(QDate(1999, 1, 1), QTime(10, 0)); });
  EXPECT_FALSE(fixed.judgeTradeDateOneDay()) << "another controller's clock changed this one's";
  fixed.setClock({});
  EXPECT_TRUE(fixed.judgeTradeDateOneDay()) << "an empty clock is the system's";
}

}  // namespace
