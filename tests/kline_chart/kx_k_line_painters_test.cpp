// The K-line panes painted into pictures of a fixed size: candle and volume
// colours, the price range and its labels, the cross-hair and its tag, and
// each indicator of the index pane.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>
#include <algorithm>
#include <cmath>

#include "chart_test_support.h"
#include "kline_chart/kx_chart_data_util.h"
#include "kline_chart/kx_k_line_chart_painter.h"
#include "kline_chart/kx_k_line_index_chart_painter.h"
#include "kline_chart/kx_k_line_vol_chart_painter.h"

using namespace chart_test;

namespace {

const KxPaneColors kColors = KxPaneColors::fromPalette();

// At zoom 2 a slot is 20 px and a wick 3 px wide, so the wick's middle
// column is painted in the candle's own colour, without blending.
constexpr double kScale = 2;

// Bars whose candles take every branch of the colour rule: up on close over
// open, down on close under open, and a doji after each kind of close.
QList<KLineInfo> ruleBars() {
  return {bar(10, 12, 9, 10),      // doji, the first bar: above the previous close of 0 -> up
          bar(10, 12, 9, 11),      // close over open -> up
          bar(11.5, 12, 9, 10.5),  // close under open -> down
          bar(10.5, 12, 9, 10.5),  // doji at the previous close -> neutral
          bar(11, 12, 9, 11),      // doji above it -> up
          bar(9, 12, 8.5, 9)};     // doji below it -> down
}

TEST(KxKLinePaintersTest, CandlesAndVolumeBarsTakeTheirColoursByTheRule) {
  const QList<KLineInfo> list = ruleBars();
  const QRgb expected[] = {KxChartConfig::upColor, KxChartConfig::upColor, KxChartConfig::dnColor,
                           KxChartConfig::pColor,  KxChartConfig::upColor, KxChartConfig::dnColor};
  for (int i = 0; i < list.size(); ++i) EXPECT_EQ(KxDataUtil::getKLineUpDownColor(i, list), expected[i]) << i;

  const KxKLineWindow window = KxKLineWindow::of(600, int(list.size()), kScale, 0);
  ASSERT_EQ(window.visible, 6);
  QImage main = canvas(600, 300);
  QImage volume = canvas(600, 120);
  {
    QPainter painter(&main);
    KxKLinePainter(list, 2, 0.08, window, 300, kColors).paintBase(painter);
    QPainter volumePainter(&volume);
    KxKLineVolPainter(list, window, 120, kColors).paintBase(volumePainter);
  }
  const KxKLinePainter painter(list, 2, 0.08, window, 300, kColors);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const int x = int(window.centre(k));
    const int wickMiddle = int(painter.range()->y(10.5, 300));
    EXPECT_EQ(main.pixel(x, wickMiddle), expected[k]);
    // The volume pane has no neutral: a doji at the previous close is up.
    const QRgb bar = expected[k] == KxChartConfig::pColor ? KxChartConfig::upColor : expected[k];
    EXPECT_EQ(volume.pixel(x, 115), bar);
  }
}

TEST(KxKLinePaintersTest, ASingleFlatBarWidensItsRangeAndABodyKeepsOnePixel) {
  const QList<KLineInfo> one{bar(20, 20, 20, 20)};
  const KxKLineWindow window = KxKLineWindow::of(400, 1, 1, 0);
  const KxKLinePainter painter(one, 2, 0.1, window, 200, kColors);
  ASSERT_TRUE(painter.range());
  // 19.8 .. 20.2, then a tenth of that height on each side.
  EXPECT_NEAR(painter.range()->min, 19.8 - 0.04, 1e-9);
  EXPECT_NEAR(painter.range()->max, 20.2 + 0.04, 1e-9);

  TextRecorder texts(400, 200);
  {
    QPainter p(&texts);
    painter.paintBase(p);
  }
  // The price axis: top, middle and bottom of the range, by their top-left corners.
  EXPECT_TRUE(texts.has(QStringLiteral("20.24")));
  EXPECT_TRUE(texts.has(QStringLiteral("20.00")));
  EXPECT_TRUE(texts.has(QStringLiteral("19.76")));
  EXPECT_DOUBLE_EQ(texts.find(QStringLiteral("20.24")).baseline.x(), window.plotWidth() + 15);
  EXPECT_EQ(texts.find(QStringLiteral("20.00")).color, kColors.axisText.rgba());

  QImage image = canvas(400, 200);
  {
    QPainter p(&image);
    painter.paintBase(p);
  }
  // The flat candle is a 1 px line across its 8.5 px body at the middle
  // (x = 12 is inside the body, left of the wick and the dashes).
  int painted = 0;
  for (int y = 1; y < 199; ++y) painted += image.pixel(12, y) != kBackground ? 1 : 0;
  EXPECT_GE(painted, 1);
  EXPECT_LE(painted, 2);
}

TEST(KxKLinePaintersTest, NoPriceAboveZeroDrawsFrameAndGridOnlyAndAnEmptyListNothing) {
  const QList<KLineInfo> zero{bar(0, 0, 0, 0), bar(0, 0, 0, 0)};
  const KxKLineWindow window = KxKLineWindow::of(400, 2, 1, 0);
  const KxKLinePainter painter(zero, 2, 0.08, window, 200, kColors);
  EXPECT_FALSE(painter.range());
  QImage image = canvas(400, 200);
  {
    QPainter p(&image);
    painter.paintBase(p);
    painter.paintOverlay(p, 1);
  }
  EXPECT_EQ(image.pixel(10, 100), kColors.grid.rgba());
  for (int y = 1; y < 199; ++y) ASSERT_NE(image.pixel(15, y), KxChartConfig::upColor) << y;

  const QList<KLineInfo> none;
  QImage empty = canvas(400, 200);
  {
    QPainter p(&empty);
    const KxKLinePainter nothing(none, 2, 0.08, KxKLineWindow::of(400, 0, 1, 0), 200, kColors);
    nothing.paintBase(p);
    nothing.paintOverlay(p, std::nullopt);
    KxKLineVolPainter(none, KxKLineWindow::of(400, 0, 1, 0), 120, kColors).paintBase(p);
  }
  EXPECT_EQ(empty, canvas(400, 200));
}

TEST(KxKLinePaintersTest, TheCrossHairSnapsToTheSlotLeftOfThePointer) {
  const KxKLineWindow window = KxKLineWindow::of(800, 30, 1, 0);  // 30 bars from the left, slot 10
  struct Case {
    double crossX;
    int expected;
  };
  const Case cases[] = {{-50, 0}, {0, 0}, {29.9, 0}, {30, 1}, {45, 2}, {315, 29}, {5000, 29}};
  for (const Case& c : cases) EXPECT_EQ(window.crossIndex(c.crossX), c.expected) << c.crossX;
  EXPECT_FALSE(KxKLineWindow::of(800, 0, 1, 0).crossIndex(100));

  // Scrolled back: the window starts further left in the list; an offset
  // beyond the oldest bar shows the oldest bars that fit.
  const KxKLineWindow back = KxKLineWindow::of(170, 200, 1, 35);  // 10 visible, 3 slots back
  EXPECT_EQ(back.visible, 10);
  EXPECT_EQ(back.first, 187);
  EXPECT_EQ(KxKLineWindow::of(170, 200, 1, 1e6).first, 0);
}

TEST(KxKLinePaintersTest, ThePriceTagStandsAtTheEdgeAwayFromThePointer) {
  QList<KLineInfo> list;
  for (int i = 0; i < 60; ++i) list.append(bar(10, 11, 9, 10 + (i % 3) * 0.25));
  const KxKLineWindow window = KxKLineWindow::of(800, int(list.size()), 1, 0);
  const KxKLinePainter painter(list, 2, 0.08, window, 300, kColors);
  struct Case {
    int cross;
    int tagX;  // inside the rounded end of the tag, clear of its text
  };
  const Case cases[] = {{5, 800 - 4}, {59, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cross);
    QImage image = canvas(800, 300);
    {
      QPainter p(&image);
      painter.paintOverlay(p, c.cross);
    }
    const int y = int(std::round(painter.range()->y(list[c.cross].close, 300)));
    EXPECT_EQ(image.pixel(c.tagX, y), KxChartConfig::timePriceMarkColor);
    EXPECT_EQ(image.pixel(int(window.centre(c.cross)), y), KxChartConfig::dotColor);
  }
  EXPECT_EQ(KxKLinePainter::tagText(12), QStringLiteral("12.0"));
  EXPECT_EQ(KxKLinePainter::tagText(12.345), QStringLiteral("12.345"));
}

TEST(KxKLinePaintersTest, LegendsShowTheSelectedBarOrTheNewest) {
  QList<KLineInfo> list;
  for (int i = 0; i < 40; ++i) list.append(bar(10 + i, 11 + i, 9 + i, 10.5 + i, 1000 * (i + 1)));
  KxDataUtil::calculate(list);
  const KxKLineWindow window = KxKLineWindow::of(800, int(list.size()), 1, 0);
  const KxKLinePainter main(list, 2, 0.08, window, 300, kColors);
  const KxKLineVolPainter volume(list, window, 120, kColors);
  struct Case {
    std::optional<int> cross;
    int bar;
  };
  for (const Case& c : {Case{std::nullopt, 39}, Case{30, 30}}) {
    TextRecorder texts(800, 300);
    {
      QPainter p(&texts);
      main.paintOverlay(p, c.cross);
      volume.paintOverlay(p, c.cross);
    }
    const KLineInfo& b = list[c.bar];
    EXPECT_TRUE(texts.has(QStringLiteral("MA5：%1  MA10：%2  MA30：%3  ")
                              .arg(KxText::fixed(b.ma5, 2), KxText::fixed(b.ma10, 2), KxText::fixed(b.ma30, 2))));
    EXPECT_TRUE(texts.has(QStringLiteral("VOL：") + QString::number(b.volume / 1000) + QStringLiteral(",000")));
  }
}

TEST(KxKLinePaintersTest, AWindowWithoutVolumeShowsAnAxisOfOneHundred) {
  QList<KLineInfo> list{bar(10, 11, 9, 10.5, 0), bar(10, 11, 9, 10.5, 0)};
  const KxKLineWindow window = KxKLineWindow::of(400, 2, 1, 0);
  const KxKLineVolPainter volume(list, window, 120, kColors);
  EXPECT_EQ(volume.maxVolume(), 100);
  TextRecorder texts(400, 120);
  {
    QPainter p(&texts);
    volume.paintBase(p);
  }
  EXPECT_TRUE(texts.has(QStringLiteral("100")));
  EXPECT_TRUE(texts.has(QStringLiteral("0")));
  QImage image = canvas(400, 120);
  {
    QPainter p(&image);
    volume.paintBase(p);
  }
  EXPECT_EQ(image.pixel(15, 110), kBackground);
}

// The largest volume stands in the right band from 55 px before the edge;
// one longer than that band ends at the pane's edge instead, whole.
TEST(KxKLinePaintersTest, TheLargestVolumeIsDrawnWholeWithinThePane) {
  const struct {
    qint64 volume;
    const char* text;
  } cases[] = {{99999, "99,999"}, {12345678, "1234.57万"}, {99995000, "9999.50万"}, {1234567890, "12.35亿"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QList<KLineInfo> list{bar(10, 11, 9, 10.5, c.volume), bar(10, 11, 9, 10.5, c.volume / 2)};
    const KxKLineWindow window = KxKLineWindow::of(400, 2, 1, 0);
    const KxKLineVolPainter volume(list, window, 80, kColors);
    TextRecorder texts(400, 80);
    {
      QPainter p(&texts);
      volume.paintBase(p);
    }
    const PaintedText label = texts.find(QString::fromUtf8(c.text));
    ASSERT_EQ(label.text, QString::fromUtf8(c.text));
    EXPECT_LE(label.baseline.x() + label.width, 400 - KxDraw::kInkReach);
    EXPECT_LE(label.baseline.x(), 400 - 55);
  }
}

// 60 bars of a rising and falling price with every indicator computed.
QList<KLineInfo> indicatorBars() {
  QList<KLineInfo> list;
  for (int i = 0; i < 60; ++i) {
    const double close = 20 + 3 * std::sin(i / 6.0);
    list.append(
        bar(close - 0.2 * std::cos(i), close + 0.5, close - 0.5, close, 1000 + i, at(9, 31) + qint64(i) * 60000));
  }
  KxDataUtil::calculate(list);
  return list;
}

// Pixels painted in `color` over the black background, at 40 % cover or
// more: anti-aliased 1 px lines rarely cover a pixel whole.
int countPixels(const QImage& image, QRgb color) {
  const int top = std::max({qRed(color), qGreen(color), qBlue(color)});
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const double cover = double(std::max({qRed(p), qGreen(p), qBlue(p)})) / top;
      if (cover < 0.4) continue;
      const bool same = std::abs(qRed(p) - cover * qRed(color)) <= 4 &&
                        std::abs(qGreen(p) - cover * qGreen(color)) <= 4 &&
                        std::abs(qBlue(p) - cover * qBlue(color)) <= 4;
      count += same ? 1 : 0;
    }
  return count;
}

TEST(KxKLinePaintersTest, EachIndexPaneDrawsItsLinesRangeAndLegend) {
  const QList<KLineInfo> list = indicatorBars();
  const KxKLineWindow window = KxKLineWindow::of(800, int(list.size()), 1, 0);
  struct Case {
    KxKLineVolType type;
    QStringList legend;  // in the legend's three colours
    QList<QRgb> drawn;   // colours that must appear in the pane
  };
  const Case cases[] = {
      {KxKLineVolType::MACD,
       {"MACD：", "DIFF：", "DEA："},
       {KxChartConfig::upColor, KxChartConfig::dnColor, KxChartConfig::kValue1Color, KxChartConfig::kValue2Color}},
      {KxKLineVolType::KDJ,
       {"KDJ K：", "D：", "J："},
       {KxChartConfig::kValue1Color, KxChartConfig::kValue2Color, KxChartConfig::kValue3Color}},
      {KxKLineVolType::BOLL,
       {"BOLL MID：", "UPPER：", "LOWER："},
       {KxChartConfig::upColor, KxChartConfig::dnColor, KxChartConfig::kValue1Color, KxChartConfig::kValue3Color}},
      {KxKLineVolType::RSI, {"RSI(24)："}, {KxChartConfig::kValue1Color}},
  };
  const QRgb legendColors[] = {KxChartConfig::kValue1Color, KxChartConfig::kValue2Color, KxChartConfig::kValue3Color};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    const KxKLineIndexPainter painter(list, 1, c.type, window, 150, kColors);
    QImage image = canvas(800, 150);
    TextRecorder texts(800, 150);
    for (QPaintDevice* device : {static_cast<QPaintDevice*>(&image), static_cast<QPaintDevice*>(&texts)}) {
      QPainter p(device);
      painter.paintBase(p);
      painter.paintOverlay(p, std::nullopt);
    }
    for (int i = 0; i < c.legend.size(); ++i) {
      const PaintedText item = texts.find(c.legend[i]);
      EXPECT_EQ(item.color, legendColors[i]) << c.legend[i].toStdString();
    }
    for (QRgb color : c.drawn) EXPECT_GT(countPixels(image, color), 5) << std::hex << color;
    // The first and last visible dates under the plot.
    EXPECT_TRUE(texts.has(QStringLiteral("2026/12/14 09:31")));
    EXPECT_TRUE(texts.has(QStringLiteral("2026/12/14 10:30")));
  }
  // RSI is on a fixed scale.
  TextRecorder rsi(800, 150);
  {
    QPainter p(&rsi);
    KxKLineIndexPainter(list, 1, KxKLineVolType::RSI, window, 150, kColors).paintBase(p);
  }
  EXPECT_TRUE(rsi.has(QStringLiteral("100.00")));
  EXPECT_TRUE(rsi.has(QStringLiteral("0.00")));
}

TEST(KxKLinePaintersTest, TheIndexPaneWidensAFlatRangeAndShowsDatesOnTheDayTab) {
  // The first 13 bars have no KDJ: a range of zero height becomes -1 .. 1.
  QList<KLineInfo> list;
  for (int i = 0; i < 10; ++i) list.append(bar(10, 11, 9, 10, 100, at(0, 0, i)));
  KxDataUtil::calculate(list);
  const KxKLineWindow window = KxKLineWindow::of(800, int(list.size()), 1, 0);
  const KxKLineIndexPainter kdj(list, 6, KxKLineVolType::KDJ, window, 150, kColors);
  EXPECT_EQ(kdj.range().min, -1);
  EXPECT_EQ(kdj.range().max, 1);
  QImage image = canvas(800, 150);
  TextRecorder texts(800, 150);
  for (QPaintDevice* device : {static_cast<QPaintDevice*>(&image), static_cast<QPaintDevice*>(&texts)}) {
    QPainter p(device);
    kdj.paintBase(p);
    kdj.paintOverlay(p, 2);
  }
  // The three lines run along the middle of the 110 px chart area, one over
  // the other.
  QList<int> painted;
  for (int y = 21; y < 130; ++y)
    if (image.pixel(50, y) != kBackground) painted.append(y);
  EXPECT_EQ(painted, (QList<int>{20 + 55 - 1, 20 + 55}));
  EXPECT_TRUE(texts.has(QStringLiteral("1.00")));
  EXPECT_TRUE(texts.has(QStringLiteral("-1.00")));
  // Day tab: dates only, under the plot and on the cross line's tag.
  EXPECT_TRUE(texts.has(QStringLiteral("2026/12/14")));
  EXPECT_TRUE(texts.has(QStringLiteral("2026/12/23")));
  const PaintedText tag = texts.find(QStringLiteral("2026/12/16"));
  EXPECT_EQ(tag.color, KxChartConfig::timePriceTextColor);
  EXPECT_FALSE(texts.has(QStringLiteral(":")));
}

// The charts draw a text from its characters' glyphs, kept one by one:
// the pixels are those of the whole text shaped and drawn at once, for the
// texts the charts show (legends and axes in both languages, figures with
// their units, dates and tags) in each of the charts' fonts.
TEST(KxTextTest, ATextDrawnFromItsCharactersGlyphsLooksAsTheWholeTextShaped) {
  const QStringList texts{QStringLiteral("MA5：10.23  MA10：9.87  MA30：10.00  "),
                          QStringLiteral("VOL：123.45万  "),
                          QStringLiteral("MACD：-0.01  "),
                          QStringLiteral("DIFF：0.12  "),
                          QStringLiteral("KDJ K：55.21  "),
                          QStringLiteral("BOLL MID：10.02  "),
                          QStringLiteral("UPPER：10.40  "),
                          QStringLiteral("LOWER：9.61  "),
                          QStringLiteral("RSI(24)：47.50  "),
                          QStringLiteral("1.02亿"),
                          QStringLiteral("+1.00%"),
                          QStringLiteral("2026/12/15 14:20"),
                          QStringLiteral("成交量：1,234"),
                          QStringLiteral("[2026/12/15 14:20]  RSI(7)：47.50  "),
                          QStringLiteral("Avg Price：10.01"),
                          QStringLiteral("Change:+0.10")};
  // The charts' sizes of the font the application's theme stands in for
  // its own (the theme's stand-ins change every font made after them, so
  // this test names the font itself).
  const auto font = [](int pixelSize) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    return f;
  };
  const KxFont axis(font(14)), legend(font(12)), tag(font(10));
  // Past the runs the font keeps: it forgets them and lays them out again.
  for (std::size_t i = 0; i < KxFont::kMaxRuns + 8; ++i) legend.width(QString(QChar(char16_t(0x4E00 + i))));
  for (const KxFont* font : {&axis, &legend, &tag}) {
    for (const QString& text : texts) {
      SCOPED_TRACE(text.toStdString() + " at " + std::to_string(font->font.pixelSize()));
      QStaticText whole(text);
      whole.setTextFormat(Qt::PlainText);
      whole.prepare(QTransform(), font->font);
      EXPECT_DOUBLE_EQ(font->width(text), whole.size().width());
      for (const QPointF at : {QPointF(3, 4), QPointF(3.25, 4.5)}) {
        QImage shaped = canvas(420, 30);
        QImage composed = canvas(420, 30);
        {
          QPainter painter(&shaped);
          painter.setFont(font->font);
          painter.setPen(Qt::white);
          painter.drawStaticText(at, whole);
        }
        {
          QPainter painter(&composed);
          painter.setFont(font->font);
          painter.setPen(Qt::white);
          font->draw(painter, at, font->line(text));
        }
        EXPECT_EQ(composed, shaped) << at.x();
        // On a pixmap, which is opaque, kept to a part of the line, as the
        // chart's kept picture is painted again in part, by a painter that
        // smooths its lines, as the chart's painters do.
        QPixmap shapedPart(420, 30);
        shapedPart.fill(kBackground);
        QPixmap composedPart = shapedPart.copy();
        const QRect part(37, 0, 101, 26);
        {
          QPainter painter(&shapedPart);
          painter.setRenderHint(QPainter::Antialiasing);
          painter.setClipRect(part);
          painter.setFont(font->font);
          painter.setPen(Qt::white);
          painter.drawStaticText(at, whole);
        }
        {
          QPainter painter(&composedPart);
          painter.setRenderHint(QPainter::Antialiasing);
          painter.setClipRect(part);
          painter.setFont(font->font);
          painter.setPen(Qt::white);
          font->draw(painter, at, font->line(text));
        }
        EXPECT_EQ(composedPart.toImage(), shapedPart.toImage()) << at.x();
      }
    }
  }
}

// The axis dates read as QDateTime writes the local time, across a year,
// a day's turn, the epoch and before it.
TEST(KxTextTest, DatesReadAsTheLocalTime) {
  const QList<qint64> instants{0,
                               -86'400'000LL * 3 - 1,
                               QDateTime(QDate(2026, 12, 14), QTime(9, 31)).toMSecsSinceEpoch(),
                               QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)).toMSecsSinceEpoch(),
                               QDateTime(QDate(2027, 1, 1), QTime(0, 0)).toMSecsSinceEpoch(),
                               QDateTime(QDate(2024, 2, 29), QTime(12, 5)).toMSecsSinceEpoch(),
                               QDateTime(QDate(2026, 3, 29), QTime(2, 30)).toMSecsSinceEpoch(),
                               QDateTime(QDate(2026, 10, 25), QTime(1, 30)).toMSecsSinceEpoch()};
  for (qint64 at : instants) {
    SCOPED_TRACE(at);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(at);
    EXPECT_EQ(KxText::dateTime(at), local.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
    EXPECT_EQ(KxText::dateTime(at, true), local.toString(QStringLiteral("yyyy/MM/dd")));
  }
}

}  // namespace
