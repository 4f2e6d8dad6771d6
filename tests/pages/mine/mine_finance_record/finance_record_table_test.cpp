// The contract list's rows as the client sees them in English: the status is
// drawn in its colour, chosen by the status code, as in Chinese.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/color/td_color_config.h"
#include "pages/mine/mine_finance_record/widget/finance_record_table.h"

namespace {

// `status` is the wording drawn and `statusVal` the code that picks the colour, so a row can pair
// English text with any code.
RespFinanceRecord record(const char* status, const char* statusVal) {
  RespFinanceRecord r;
  r.status = QString::fromUtf8(status);
  r.statusVal = QString::fromLatin1(statusVal);
  r.leverRate = QStringLiteral("1:3");
  return r;
}

// How many pixels of the row's status cell are exactly `colour`.
int pixelsOf(const FinanceRecordModel& model, int row, QRgb colour) {
  constexpr int kWidth = 1100;
  QImage image(kWidth, finance_record_table::kRowHeight, QImage::Format_ARGB32);
  // A transparent ground matches none of the opaque colours counted, so a hit can only come from
  // what the delegate paints.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = image.rect();
  FinanceRecordDelegate().paint(&painter, option, model.index(row));
  painter.end();
  int status = -1;
  const auto& columns = finance_record_table::columns();
  // The column is found by its untranslated title key, so reordering the columns doesn't break the
  // count.
  for (int i = 0; i < columns.size(); ++i)
    if (QString::fromUtf8(columns[i].titleKey) == QStringLiteral("状态")) status = i;
  EXPECT_GE(status, 0);
  // With no such column, `status` stays -1 and `value()` gives an empty rectangle: the count is 0
  // rather than a read out of range. The inset keeps the cell's edges out of the count.
  const QRect cell = finance_record_table::cellRects(kWidth, 0, image.height()).value(status).adjusted(3, 2, -3, -2);
  int count = 0;
  // `bottom()` and `right()` are the last pixels inside a QRect, hence `<=`. Blended glyph edges
  // differ from `colour` and don't count.
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      if (image.pixel(x, y) == colour) ++count;
  return count;
}

TEST(FinanceRecordTable, EnglishStatusesKeepTheColoursOfTheirCodes) {
  const QList<RespFinanceRecord> records{record("In force", "effect"),          record("Review rejected", "applyFail"),
                                         record("Pending review", "applyCheck"), record("Awaiting signature", "stopSign"),
                                         record("Terminated", "stop")};
  FinanceRecordModel model;
  // The model is handed a pointer; `records` is declared first and so outlives it.
  model.setRecords(&records);
  const QRgb blue = 0xFF2992E4, red = 0xFFFB5B51, yellow = 0xFFFCBD31, orange = 0xFFF77D3E;
  const QRgb normal = TdColorConfig().COLOR_EEEEEE_222222.rgba();
  const QRgb expected[] = {blue, red, yellow, orange, normal};
  for (int row = 0; row < records.size(); ++row) {
    SCOPED_TRACE(records[row].status.toStdString());
    EXPECT_GT(pixelsOf(model, row, expected[row]), 0) << "the status is not in its colour";
    // The "stop" row expects `normal`, so all four colours must be missing there; each other row
    // checks three.
    for (QRgb other : {blue, red, yellow, orange}) {
      if (other != expected[row]) {
        EXPECT_EQ(pixelsOf(model, row, other), 0);
      }
    }
  }
}

}  // namespace
