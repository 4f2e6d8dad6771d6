// The date-range picker of the history and account pages: a month calendar in
// a frame of 350 x 500 px whose first click picks the start of a range and
// whose second picks its end, with "取消" and "确定" below (their texts in the
// current language). Days outside the selectable span are greyed and cannot
// be picked; the calendar's own texts (month and day names) follow the
// locale the caller gives, which need not be the current language.
//
// It only picks: what a range may span is the caller's rule, checked on the
// confirmed range (see wholeDays()).
#pragma once

#include <QDate>
#include <QLocale>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace platform {

struct DateRange {
  QDate start;
  QDate end;
  bool operator==(const DateRange&) const = default;
};

// The whole days from the range's start to its end (1 to 31 January: 30).
inline qint64 wholeDays(const DateRange& range) { return range.start.daysTo(range.end); }

// The first selectable day of the history and account pickers: the first
// day of this month one year back (2026-12-13 gives 2025-12-01).
QDate firstPickableDate(const QDate& today);

struct DateRangePickerOptions {
  QDate firstDate;
  QDate lastDate;
  DateRange initial;
  // The calendar's texts; the buttons follow the current language.
  QLocale locale;
};

// The options of the history and account pickers: from firstPickableDate()
// to today, starting at `initial`, the calendar in the current language.
DateRangePickerOptions pastYearOptions(const DateRange& initial);

class DateRangePicker : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 500;
  // The house's gold (TdFixedColors::kAccent), spelled here because
  // platform/ lies below the palette in common/.
  static constexpr QRgb kAccent = 0xFFF4B019;
  static constexpr int kTextPx = 14;

  explicit DateRangePicker(DateRangePickerOptions options, QWidget* parent = nullptr);

  // Opens a picker on the overlay of the root window (a click beside it
  // closes it as a cancel); `onPicked` gets the confirmed range. Nothing
  // opens without an overlay.
  static DateRangePicker* open(DateRangePickerOptions options, std::function<void(const DateRange&)> onPicked);

  // The range as picked so far: a start alone counts as a one-day range.
  DateRange range() const;
  QCalendarWidget* calendar() const { return calendar_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* confirmButton() const { return confirm_; }

 signals:
  void confirmed(const platform::DateRange& range);
  void cancelled();

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void pick(const QDate& date);
  void showRange();
  void retranslate();

  DateRangePickerOptions options_;
  QDate start_;
  QDate end_;  // null while only the start is picked
  QLabel* title_;
  QCalendarWidget* calendar_;
  QPushButton* cancel_;
  QPushButton* confirm_;
};

}  // namespace platform
