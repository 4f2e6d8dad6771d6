// Clicks a day of a QCalendarWidget where the user would: on its cell of
// the calendar's table, after turning the calendar to the day's month.
#pragma once

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDate>
#include <QTableView>
#include <QTest>

namespace testing_support {

inline void clickDay(QCalendarWidget* calendar, const QDate& date) {
  calendar->setCurrentPage(date.year(), date.month());
  auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* model = view->model();
  // Days of the month before come first; the first "1" starts the shown month.
  for (int row = 1; row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column) {
      if (model->data(model->index(row, column)).toInt() != 1) continue;
      const int offset = row * model->columnCount() + column + date.day() - 1;
      const QModelIndex target = model->index(offset / model->columnCount(), offset % model->columnCount());
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(target).center());
      return;
    }
  FAIL() << "no first day on the page";
}

}  // namespace testing_support
