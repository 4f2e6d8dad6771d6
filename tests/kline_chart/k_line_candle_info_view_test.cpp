// The candle information box: its six rows' texts and colours against the
// previous close, in both languages.
#include "kline_chart/k_line_candle_info_view.h"

#include <gtest/gtest.h>

#include "chart_test_support.h"
#include "platform/translations.h"

using namespace chart_test;

namespace {

// Handed to rows() as its text colour, so it is expected back wherever a value equals the previous
// close and on the two change rows when nothing moved.
const QColor kText(0xFFC5CDD8);
const QColor kUp = KxChartConfig::of(KxChartConfig::upColor);
const QColor kDown = KxChartConfig::of(KxChartConfig::dnColor);
// Expected on the four prices only when the previous close is 0, where there is nothing to compare
// them with.
const QColor kNeutral = KxChartConfig::of(KxChartConfig::pColor);

using CandleInfoViewTest = TranslatedTest;

TEST_F(CandleInfoViewTest, RowsAreColouredAgainstThePreviousClose) {
  struct Case {
    const char* name;
    // bar() takes open, high, low, close, while the lists below follow the box's rows: open,
    // close, high, low.
    KLineInfo bar;
    int decimal;
    // With 0 here the change reads "0.00" even at three decimals; with 10 and a close of 10 it
    // follows `decimal` and reads "0.000".
    double preClose;
    QStringList values;    // open, close, high, low, change, percent
    QList<QColor> colors;  // the same six
  };
  const Case cases[] = {
      {"the list's first bar",
       bar(10, 11, 9, 10.5),
       3,
       0,
       {"10.000", "10.500", "11.000", "9.000", "0.00", "0.00%"},
       {kNeutral, kNeutral, kNeutral, kNeutral, kText, kText}},
      {"a close at the previous close",
       bar(10, 10.5, 9.5, 10),
       3,
       10,
       {"10.000", "10.000", "10.500", "9.500", "0.000", "0.00%"},
       {kText, kText, kUp, kDown, kText, kText}},
      {"a fall",
       bar(10, 10.2, 9.4, 9.5),
       2,
       10,
       {"10.00", "9.50", "10.20", "9.40", "-0.50", "-5.00%"},
       {kText, kDown, kUp, kDown, kDown, kDown}},
      {"a rise with the high at the previous close",
       bar(9.9, 10, 9.7, 10.05),
       2,
       10,
       {"9.90", "10.05", "10.00", "9.70", "+0.05", "+0.50%"},
       {kDown, kUp, kText, kDown, kUp, kUp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = CandleInfoView::rows(c.bar, c.decimal, c.preClose, kText);
    for (int i = 0; i < 6; ++i) {
      // The row index is streamed so a failure names the row as well as the case.
      EXPECT_EQ(rows[i].value, c.values[i]) << i;
      EXPECT_EQ(rows[i].valueColor, c.colors[i]) << i;
    }
  }
}

TEST_F(CandleInfoViewTest, LabelsFollowTheLanguage) {
  const KLineInfo b = bar(10, 11, 9, 10.5);
  QStringList chinese, english;
  for (const auto& row : CandleInfoView::rows(b, 2, 10, kText)) chinese.append(row.label);
  // Labels are looked up on each rows() call, so the same bar gives English ones from here on;
  // TearDown puts the locale back.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  for (const auto& row : CandleInfoView::rows(b, 2, 10, kText)) english.append(row.label);
  EXPECT_EQ(chinese, (QStringList{"开盘：", "收盘：", "最高：", "最低：", "涨跌：", "涨跌幅："}));
  EXPECT_EQ(english, (QStringList{"Open：", "Close：", "High：", "Low：", "Change：", "Chg%："}));
}

TEST_F(CandleInfoViewTest, TheBoxPaintsItsRowsOrStaysEmpty) {
  const KxPaneColors colors = KxPaneColors::fromPalette();
  CandleInfoView view(colors);
  EXPECT_EQ(view.size(), QSize(112, 134));
  const QImage empty = view.grab().toImage();
  // The middle of the 112x134 box shows plain background until setInfo() is called.
  EXPECT_EQ(empty.pixel(56, 67), colors.boxBackground.rgb());

  view.setInfo(bar(10, 11, 9, 10.5), 2, 10);
  TextRecorder texts(112, 134);
  view.render(&texts);
  // Six labels and six values, painted alternately: row r has its label at 2r and its value at 2r
  // + 1, so 3 is the close and 11 the percentage. The assert stops the test before a short list is
  // indexed.
  ASSERT_EQ(texts.texts.size(), 12);
  EXPECT_EQ(texts.texts[0].text, QStringLiteral("开盘："));
  EXPECT_DOUBLE_EQ(texts.texts[0].baseline.x(), 10);
  EXPECT_EQ(texts.texts[3].text, QStringLiteral("10.50"));
  EXPECT_EQ(texts.texts[3].color, KxChartConfig::upColor);
  // (10.5 - 10) / 10 is 5%, and a rise carries its plus sign.
  EXPECT_EQ(texts.texts[11].text, QStringLiteral("+5.00%"));
}

}  // namespace
