// The date-range picker driven by real clicks on its calendar: two clicks
// pick a range, days outside the selectable span cannot be picked, the
// buttons speak the current language, and opened on the overlay it hands
// back only a confirmed range.
#include "platform/date_range_picker.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

#include "platform/overlay.h"
#include "support/calendar_clicks.h"
#include "support/test_helpers.h"
#include "utils/translation/messages.h"

namespace {

using platform::DateRange;
using platform::DateRangePicker;

// A fixed day keeps the tests independent of the clock; the selectable span is then 2025-12-01 to
// 2026-12-13.
const QDate kToday(2026, 12, 13);

platform::DateRangePickerOptions options(DateRange initial = {kToday, kToday}) {
  return {.firstDate = platform::firstPickableDate(kToday),
          .lastDate = kToday,
          .initial = initial,
          .locale = QLocale(QLocale::Chinese, QLocale::China)};
}

using testing_support::clickDay;

// Button texts depend on the process-wide translations, so each test starts in Chinese with the
// messages installed.
class DateRangePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  }
  // A test may leave the language in English; putting it back keeps that from reaching later
  // tests.
  void TearDown() override { platform::Translations::instance().setLocale(QStringLiteral("zh_CN")); }
};

TEST(DateRangeRules, TheFirstPickableDayIsTheFirstOfThisMonthAYearBack) {
  EXPECT_EQ(platform::firstPickableDate(QDate(2026, 12, 13)), QDate(2025, 12, 1));
  // The day of the month is dropped, so the 31st gives the 1st just as the 13th does.
  EXPECT_EQ(platform::firstPickableDate(QDate(2026, 1, 31)), QDate(2025, 1, 1));
  // The last day is not counted: 1 November to 1 December is 30 days, the length of November.
  EXPECT_EQ(platform::wholeDays({QDate(2026, 11, 1), QDate(2026, 12, 1)}), 30);
  EXPECT_EQ(platform::wholeDays({QDate(2026, 11, 1), QDate(2026, 12, 2)}), 31);
}

TEST_F(DateRangePickerTest, TheFrameShowsTheInitialRangeWithinTheSelectableSpan) {
  DateRangePicker picker(options({QDate(2026, 12, 1), QDate(2026, 12, 10)}));
  picker.show();
  EXPECT_EQ(picker.size(), QSize(350, 500));
  EXPECT_EQ(picker.calendar()->minimumDate(), QDate(2025, 12, 1));
  EXPECT_EQ(picker.calendar()->maximumDate(), kToday);
  EXPECT_EQ(picker.calendar()->locale().language(), QLocale::Chinese);
  EXPECT_EQ(picker.findChild<QLabel*>(QStringLiteral("dateRangeTitle"))->text(), "2026-12-01 ~ 2026-12-10");
  // The 5th lies strictly between the two ends, so this checks the fill of the range and not the
  // marking of an end.
  EXPECT_EQ(picker.calendar()->dateTextFormat(QDate(2026, 12, 5)).background().color(),
            QColor::fromRgba(DateRangePicker::kAccent));
  EXPECT_EQ(picker.cancelButton()->text(), "取消");
  EXPECT_EQ(picker.confirmButton()->text(), "确定");

  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // Gives the new texts time to arrive through the event loop. The result is not tested here,
  // since the expectations below fail with the actual text if they never come.
  testing_support::waitUntil([&] { return picker.cancelButton()->text() == "Cancel"; });
  EXPECT_EQ(picker.cancelButton()->text(), "Cancel");
  EXPECT_EQ(picker.confirmButton()->text(), "Confirm");
}

TEST_F(DateRangePickerTest, TwoClicksPickARangeAndAClickBeforeTheStartBeginsAgain) {
  // The default initial range, today to today, counts as a whole one, so the first click starts a
  // new range and does not extend it.
  DateRangePicker picker(options());
  picker.show();
  std::optional<DateRange> confirmed;
  QObject::connect(&picker, &DateRangePicker::confirmed, [&](const DateRange& r) { confirmed = r; });

  clickDay(picker.calendar(), QDate(2026, 12, 3));
  EXPECT_EQ(picker.range(), (DateRange{QDate(2026, 12, 3), QDate(2026, 12, 3)}));  // a start alone is one day
  clickDay(picker.calendar(), QDate(2026, 12, 9));
  EXPECT_EQ(picker.range(), (DateRange{QDate(2026, 12, 3), QDate(2026, 12, 9)}));
  clickDay(picker.calendar(), QDate(2026, 12, 7));  // after a whole range: a new start
  clickDay(picker.calendar(), QDate(2026, 12, 2));  // before the start: the start moves
  // The 7th had become the start; the 2nd comes before it and replaces it, giving 2 to 2 and not 2
  // to 7.
  EXPECT_EQ(picker.range(), (DateRange{QDate(2026, 12, 2), QDate(2026, 12, 2)}));
  clickDay(picker.calendar(), QDate(2026, 12, 14));  // after the last pickable day: ignored
  clickDay(picker.calendar(), QDate(2026, 12, 12));
  // The ignored click on the 14th left the 2nd waiting as the start, so the 12th completes the
  // range.
  EXPECT_EQ(picker.range(), (DateRange{QDate(2026, 12, 2), QDate(2026, 12, 12)}));
  EXPECT_EQ(picker.findChild<QLabel*>(QStringLiteral("dateRangeTitle"))->text(), "2026-12-02 ~ 2026-12-12");

  // The signal is delivered directly during the click, so the result can be read at once without
  // waiting.
  QTest::mouseClick(picker.confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(*confirmed, (DateRange{QDate(2026, 12, 2), QDate(2026, 12, 12)}));
}

TEST_F(DateRangePickerTest, OnTheOverlayOnlyAConfirmedRangeIsHandedBack) {
  QWidget window;
  window.resize(800, 600);
  // The window owns the overlay as its parent. It has to exist before open() is called, which is
  // given neither a window nor an overlay.
  auto* overlay = new platform::Overlay(&window);
  window.show();
  int picked = 0;
  DateRange last;
  const auto onPicked = [&](const DateRange& r) {
    ++picked;
    last = r;
  };

  DateRangePicker* picker = DateRangePicker::open(options(), onPicked);
  ASSERT_NE(picker, nullptr);
  // The picker counts as one dialog on the overlay, so the count tells whether a button closed it.
  EXPECT_EQ(overlay->dialogCount(), 1);
  QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(overlay->dialogCount(), 0);
  // Cancelling closes the dialog without running the callback, even though the picker held a valid
  // range.
  EXPECT_EQ(picked, 0);

  // The earlier pointer is replaced, as its dialog has closed. Confirming without a click on the
  // calendar hands back the initial range, here one that crosses a month.
  picker = DateRangePicker::open(options({QDate(2026, 11, 20), QDate(2026, 12, 1)}), onPicked);
  QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
  EXPECT_EQ(overlay->dialogCount(), 0);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(last, (DateRange{QDate(2026, 11, 20), QDate(2026, 12, 1)}));
}

}  // namespace
