// The intraday chart: its price range and labels, the volume and RSI panes,
// the lookup of the minute under the pointer (also for a day that runs past
// midnight), and the view driven by pointer events.
#include "kline_chart/kx_minute_line_chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <memory>

#include "chart_test_support.h"
#include "kline_chart/kx_chart_data_util.h"
#include "platform/translations.h"

using namespace chart_test;

namespace {

const KxPaneColors kColors = KxPaneColors::fromPalette();
const QString kHongKong = QStringLiteral("09:30-12:00|13:00-16:00");
const QString kNewYork = QStringLiteral("21:30-23:59|00:00-04:00");

// A day of `count` minutes from the first session's open, each point
// stamped with the end of its minute.
MinuteChartParamInfo day(const QString& sessions, int count, std::optional<double> preClose,
                         const std::function<MinuteInfo(int, qint64)>& make) {
  MinuteChartParamInfo param;
  param.tradeTime = sessions;
  const TradeSessions parsed = TradeSessions::parse(sessions);
  param.map = std::make_shared<MinuteMap>(parsed);
  param.totalMinutes = param.map->totalMinutes();
  param.preClose = preClose;
  const int open = parsed.list().first().start;
  for (int i = 0; i < count; ++i) {
    const int index = std::min(i + 1, param.totalMinutes - 1);
    const int minute = *param.map->minuteAt(index);
    const int dayOffset = minute < open ? 1 : 0;
    param.list.append(make(i, at(minute / 60, minute % 60, dayOffset)));
  }
  KxDataUtil::calcMinuteRSI(param.list);
  return param;
}

MinuteChartParamInfo flatDay(int count) {
  return day(kHongKong, count, 10, [](int, qint64 time) { return point(time, 10, 10, 0); });
}

MinuteChartParamInfo wavyDay(const QString& sessions, int count) {
  return day(sessions, count, 20, [](int i, qint64 time) {
    return point(time, 20 + std::sin(i / 9.0), 20 + 0.3 * std::sin(i / 20.0), 100 + (i * 37) % 500);
  });
}

class KxMinuteLineChartTest : public TranslatedTest {
 protected:
  std::unique_ptr<KxMinuteLineChart> show(MinuteChartParamInfo param, KxMinuteLineChart::Options options = {}) {
    auto chart = std::make_unique<KxMinuteLineChart>(std::move(param), options);
    chart->resize(800, 600);  // price pane 330, volume 120, RSI 150
    chart->show();
    QCoreApplication::processEvents();
    QEvent leave(QEvent::Leave);  // the window may open under the pointer
    QApplication::sendEvent(chart.get(), &leave);
    return chart;
  }
  static void hover(QWidget& chart, QPointF at) {
    QMouseEvent event(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &event);
  }
  static PaintedTexts texts(const KxMinuteLineChart& chart) {
    TextRecorder recorder(chart.width(), chart.height());
    {
      QPainter painter(&recorder);
      chart.paintChart(painter);
    }
    return recorder;
  }
};

TEST_F(KxMinuteLineChartTest, AFlatDayCentresOnThePreviousCloseWithOnePercentEachWay) {
  auto chart = show(flatDay(30));
  const double reach = 0.1 * (1 + 2 * 0.08);
  EXPECT_NEAR(chart->state().maxPrice, 10 + reach, 1e-9);
  EXPECT_NEAR(chart->state().minPrice, 10 - reach, 1e-9);
  ASSERT_TRUE(chart->state().maxPercent);
  EXPECT_NEAR(*chart->state().maxPercent, 1, 1e-9);
  EXPECT_EQ(chart->state().maxVolume, 100);

  const PaintedTexts recorder = texts(*chart);
  struct Label {
    const char* text;
    double top;  // of the text
    bool right;  // ends at x = 65, else starts at w - 55
  };
  const KxFont font(14);
  const Label labels[] = {
      {"10.12", 5, true},   {"10.00", 330 / 2.0 - 8, true},  {"9.88", 330 - 20, true},
      {"+1.00%", 5, false}, {"0.00%", 330 / 2.0 - 8, false}, {"-1.00%", 330 - font.height(), false}};
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text);
    const PaintedText t = recorder.find(QString::fromUtf8(l.text));
    ASSERT_FALSE(t.text.isEmpty());
    EXPECT_NEAR(t.baseline.y() - font.metrics.ascent(), l.top, 1e-6);
    if (l.right)
      EXPECT_NEAR(t.baseline.x() + font.width(t.text), 65, 1e-6);
    else
      EXPECT_NEAR(t.baseline.x(), 800 - 55, 1e-6);
  }
  // A day without volume: the axis reads 100 and 0, and no bar has height.
  const PaintedText top = recorder.find(QStringLiteral("100"));
  EXPECT_NEAR(top.baseline.y() - font.metrics.ascent(), 330 + 20 + 5, 1e-6);
  const QImage image = chart->grab().toImage();
  const KxMinuteGeometry geometry{800, 332};
  EXPECT_NE(image.pixel(int(geometry.centre(5)), 600 - 150 - 3), KxChartConfig::dnColor);
}

TEST_F(KxMinuteLineChartTest, WithoutAPreviousCloseTheRangeCentresOnTheDayAndHasNoPercents) {
  auto param = wavyDay(kHongKong, 100);
  param.preClose.reset();
  auto chart = show(param, {120, 150, 0.08, false});
  EXPECT_FALSE(chart->state().maxPercent);
  EXPECT_LT(chart->state().minPrice, 19.5);
  EXPECT_GT(chart->state().maxPrice, 20.5);
  EXPECT_FALSE(texts(*chart).has(QStringLiteral("%")));

  // No price at all: still a range of some height.
  auto zero = day(kHongKong, 10, std::nullopt, [](int, qint64 time) { return point(time, 0, 0); });
  chart->setParam(zero);
  EXPECT_LT(chart->state().minPrice, chart->state().maxPrice);
}

TEST_F(KxMinuteLineChartTest, VolumeBarsRiseAgainstTheMinuteBefore) {
  // Prices 10 (preClose 9.9), 10, 10.2, 10.1: up, down (unchanged), up, down.
  const double prices[] = {10, 10, 10.2, 10.1};
  const auto param = day(kHongKong, 4, 9.9, [&](int i, qint64 time) { return point(time, prices[i], 10, 400); });
  const KxMinuteSlots minuteSlots(param);
  const KxMinuteGeometry geometry{800, param.totalMinutes};
  const KxVolPainter painter({{param.list, minuteSlots, geometry, 120}, 400, param.preClose}, kColors);
  QImage image = canvas(800, 120);
  {
    QPainter p(&image);
    painter.paintBase(p);
  }
  const QRgb expected[] = {KxChartConfig::upColor, KxChartConfig::dnColor, KxChartConfig::upColor,
                           KxChartConfig::dnColor};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(minuteSlots.of(i));
    // Bars fill their slot's width and the plot's height.
    EXPECT_EQ(image.pixel(int(geometry.centre(*minuteSlots.of(i))), 30), expected[i]) << i;
  }
}

// The largest volume stands in the right margin from 55 px before the edge;
// one longer than that margin ends at the pane's edge instead, whole.
TEST_F(KxMinuteLineChartTest, TheLargestVolumeIsDrawnWholeWithinThePane) {
  const struct {
    qint64 volume;
    const char* text;
  } cases[] = {{99999, "99,999"}, {12345678, "1234.57万"}, {99995000, "9999.50万"}, {1234567890, "12.35亿"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto param = day(kHongKong, 4, 9.9, [&](int, qint64 time) { return point(time, 10, 10, c.volume); });
    const KxMinuteSlots minuteSlots(param);
    const KxMinuteGeometry geometry{600, param.totalMinutes};
    const KxVolPainter painter({{param.list, minuteSlots, geometry, 80}, c.volume, param.preClose}, kColors);
    TextRecorder texts(600, 80);
    {
      QPainter p(&texts);
      painter.paintBase(p);
    }
    const PaintedText label = texts.find(QString::fromUtf8(c.text));
    ASSERT_EQ(label.text, QString::fromUtf8(c.text));
    EXPECT_LE(label.baseline.x() + label.width, 600 - KxDraw::kInkReach);
    EXPECT_LE(label.baseline.x(), 600 - 55);
  }
}

TEST_F(KxMinuteLineChartTest, LegendNumbersSwitchUnitsAtTheirThresholds) {
  struct Volume {
    qint64 value;
    const char* text;
  };
  for (const Volume& v : {Volume{99999, "99,999"}, Volume{100000, "10.00万"}, Volume{123456789, "1.23亿"}})
    EXPECT_EQ(KxVolPainter::volumeText(v.value), QString::fromUtf8(v.text));
  struct Turnover {
    double value;
    const char* text;
  };
  for (const Turnover& t : {Turnover{99999.5, "99,999.50"}, Turnover{100000, "10.00万"}, Turnover{250000000, "2.50亿"}})
    EXPECT_EQ(KxVolPainter::turnoverText(t.value), QString::fromUtf8(t.text));
}

TEST_F(KxMinuteLineChartTest, TheRsiPaneStartsItsLineAtTheEighthPointAndNamesTheSessionEnds) {
  struct Sessions {
    QString text;
    QString start, end;
  };
  for (const Sessions& s :
       {Sessions{kHongKong, "09:30", "16:00"}, Sessions{"09:30-16:00", "09:30", "16:00"}, Sessions{"", "", ""}})
    EXPECT_EQ(KxRSIPainter::sessionEnds(s.text), std::make_pair(s.start, s.end)) << s.text.toStdString();

  struct Case {
    int points;
    double rsi;
    bool line;
  };
  for (const Case& c : {Case{8, 50, false}, Case{30, 100, true}}) {
    SCOPED_TRACE(c.points);
    auto param = day(kHongKong, c.points, 10, [](int, qint64 time) { return point(time, 10, 10); });
    for (MinuteInfo& p : param.list) p.rsi = c.rsi;
    const KxMinuteSlots minuteSlots(param);
    const KxRSIPainter painter({{param.list, minuteSlots, {800, param.totalMinutes}, 150}, param.tradeTime}, kColors);
    QImage image = canvas(800, 150);
    {
      QPainter p(&image);
      painter.paintBase(p);
    }
    // An RSI of 100 runs along the plot's top edge, 20 px down.
    int line = 0;
    for (int x = 70; x < 730; ++x)
      for (int y = 18; y < 23; ++y) line += qRed(image.pixel(x, y)) > 0x80 && qGreen(image.pixel(x, y)) < 0xA0;
    EXPECT_EQ(line > 0, c.line);
  }
}

TEST_F(KxMinuteLineChartTest, ThePointerFindsTheMinuteOneSlotToItsLeft) {
  const auto param = wavyDay(kHongKong, 60);  // 09:31 .. 10:30 of 332 minutes
  const KxMinuteSlots minuteSlots(param);
  const KxMinuteGeometry geometry{800, param.totalMinutes};
  const double s = geometry.slot();
  struct Case {
    const char* name;
    double crossX;
    int point;
  };
  const Case cases[] = {
      {"left margin", 10, 0},
      {"first slot", 70 + 0.5 * s, 0},
      {"slot 11 -> slot 10, the tenth point", 70 + 11.5 * s, 9},
      {"after the last point", 70 + 200 * s, 59},
      {"past the right edge", 5000, 59},
  };
  for (const Case& c : cases) {
    const KxMinuteCross cross = KxMinuteCross::at(c.crossX, geometry, minuteSlots);
    EXPECT_EQ(cross.point, c.point) << c.name;
    EXPECT_EQ(cross.slot, minuteSlots.of(c.point)) << c.name;
  }

  // A New York evening still in progress: past midnight in the slots, the
  // last point is the one before the pointer.
  const auto night = wavyDay(kNewYork, 90);  // 21:31 .. 23:00
  const KxMinuteSlots nightSlots(night);
  const KxMinuteGeometry nightGeometry{800, night.totalMinutes};
  const double slot200 = 70 + 201.5 * nightGeometry.slot();  // 00:50, after midnight
  EXPECT_EQ(KxMinuteCross::at(slot200, nightGeometry, nightSlots).point, 89);
  // A whole night: the points after midnight have slots of their own.
  const auto whole = wavyDay(kNewYork, 390);
  const KxMinuteSlots wholeSlots(whole);
  EXPECT_EQ(KxMinuteCross::at(slot200, nightGeometry, wholeSlots).point, 199);
}

TEST_F(KxMinuteLineChartTest, ThePointerMovesTheCrossLineInEveryPaneWithoutRecomputingTheRange) {
  auto chart = show(wavyDay(kHongKong, 120));
  const KxMinuteLineChartState before = chart->state();
  hover(*chart, QPointF(200, 500));  // over the RSI pane
  EXPECT_TRUE(chart->state().showCross);
  EXPECT_EQ(chart->state().maxPrice, before.maxPrice);
  EXPECT_EQ(chart->state().minPrice, before.minPrice);

  const KxMinuteCross cross = KxMinuteCross::at(200, {800, 332}, KxMinuteSlots(chart->param()));
  const QString time = kxMinuteTimeText(chart->param().list[cross.point]);
  const PaintedTexts recorder = texts(*chart);
  int legends = 0;
  for (const PaintedText& t : recorder.texts) legends += t.text.startsWith(time) ? 1 : 0;
  EXPECT_EQ(legends, 3);
  EXPECT_TRUE(recorder.has(QStringLiteral("价格：")));
  EXPECT_TRUE(recorder.has(QStringLiteral("涨跌:")));
  EXPECT_TRUE(recorder.has(QStringLiteral("成交额：")));

  // A new input recomputes the range; the trade screen's legend has no change items.
  auto narrow = wavyDay(kHongKong, 120);
  for (MinuteInfo& p : narrow.list) p.price = p.avgPrice = 20;
  chart->setParam(narrow);
  EXPECT_NEAR(*chart->state().maxPercent, 1, 1e-9);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  auto trade = show(wavyDay(kHongKong, 120), {80, 100, 0.13, false});
  const PaintedTexts tradeTexts = texts(*trade);
  EXPECT_TRUE(tradeTexts.has(QStringLiteral("Average：")));
  EXPECT_TRUE(tradeTexts.has(QStringLiteral("Vol：")));
  EXPECT_FALSE(tradeTexts.has(QStringLiteral("Change")));

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(chart.get(), &leave);
  EXPECT_FALSE(chart->state().showCross);
}

// The legend runs along the top of the price pane, where the right axis has
// its top label: in English, on the trade screen of a 1366-wide window, the
// legend is longer than the room before that label, and an item that would
// run into it goes under the first line instead. Every item is drawn.
TEST_F(KxMinuteLineChartTest, TheLegendNeverRunsIntoTheRightAxisLabel) {
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  const KxFont legend(12);
  const KxFont axis(14);
  const auto rect = [](const PaintedText& t, const KxFont& font) {
    return QRectF(t.baseline.x(), t.baseline.y() - font.metrics.ascent(), t.width, font.metrics.height());
  };
  for (int width : {499, 420, 800}) {
    for (bool change : {false, true}) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", change items " << change);
      // Prices with three decimals, the longest the legend shows.
      auto param = day(kHongKong, 60, 123.456, [](int i, qint64 time) {
        return point(time, 123.456 + i * 0.011, 123.789 + i * 0.001);
      });
      auto chart = std::make_unique<KxMinuteLineChart>(std::move(param),
                                                       KxMinuteLineChart::Options{80, 100, 0.13, change});
      chart->resize(width, 420);
      chart->show();
      QCoreApplication::processEvents();
      const PaintedTexts recorder = texts(*chart);
      const PaintedText label = recorder.find(QStringLiteral("%"));
      ASSERT_TRUE(label.text.startsWith(QLatin1Char('+'))) << label.text.toStdString();
      const QRectF labelRect = rect(label, axis);
      QStringList items{QStringLiteral("Price："), QStringLiteral("Average：")};
      if (change) items << QStringLiteral("Change:") << QStringLiteral("Chg%：");
      for (const QString& item : items) {
        const PaintedText t = recorder.find(item);
        ASSERT_FALSE(t.text.isEmpty()) << item.toStdString();
        EXPECT_FALSE(rect(t, legend).intersects(labelRect))
            << t.text.toStdString() << " ends at " << t.baseline.x() + t.width << ", the label starts at "
            << labelRect.left();
        EXPECT_LE(t.baseline.x() + t.width, width);
      }
    }
  }
}

TEST_F(KxMinuteLineChartTest, PointerMovesLeaveNothingBehind) {
  auto chart = show(wavyDay(kNewYork, 300));
  for (QPointF at : {QPointF(100, 50), QPointF(650, 200), QPointF(300, 420), QPointF(420, 560), QPointF(250, 90)}) {
    hover(*chart, at);
    QCoreApplication::processEvents();
  }
  const QImage shown = chart->screen()->grabWindow(chart->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage full = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, full);
}

}  // namespace
