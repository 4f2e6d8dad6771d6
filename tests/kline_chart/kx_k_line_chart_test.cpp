// The K-line chart view driven by real pointer, wheel and gesture events:
// zoom steps and limits, scrolling by drag, the index pane's tap, the
// cross-hair and the information box, and what a pointer move repaints.
#include "kline_chart/kx_k_line_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QEnterEvent>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include "chart_test_support.h"
#include "kline_chart/kx_chart_data_util.h"

using namespace chart_test;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;  // main pane 330, volume 120, index 150

KLineChartParamInfo bars(int count) {
  KLineChartParamInfo param;
  for (int i = 0; i < count; ++i) {
    const double close = 20 + (i % 7) * 0.3;
    param.list.append(bar(close - 0.1, close + 0.4, close - 0.4, close, 1000 + i, at(9, 31) + qint64(i) * 60000));
  }
  KxDataUtil::calculate(param.list);
  return param;
}

class KxKLineChartTest : public ::testing::Test {
 protected:
  void make(int count) {
    chart = std::make_unique<KxKLineChart>(bars(count), KxKLineChart::Options{});
    chart->resize(kWidth, kHeight);
    chart->show();
    QCoreApplication::processEvents();
    leave();  // the window may open under the pointer
  }

  void send(QEvent& event) { QApplication::sendEvent(chart.get(), &event); }
  void enter(QPointF at) {
    QEnterEvent event(at, at, chart->mapToGlobal(at));
    send(event);
  }
  void leave() {
    QEvent event(QEvent::Leave);
    send(event);
  }
  void hover(QPointF at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, chart->mapToGlobal(at), button, buttons, Qt::NoModifier);
    send(event);
  }
  void drag(QPointF from, double dx) {
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const QPointF start = from + QPointF(dx > 0 ? 20 : -20, 0);  // past the drag threshold
    mouse(QEvent::MouseMove, start, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, start + QPointF(dx, 0), Qt::LeftButton, Qt::NoButton);
  }
  void tap(QPointF at) {
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  void wheel(QPointF at, int steps) {
    for (int i = 0; i < std::abs(steps); ++i) {
      QWheelEvent event(at, chart->mapToGlobal(at), QPoint(), QPoint(0, steps > 0 ? 120 : -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      send(event);
    }
  }
  void gesture(Qt::NativeGestureType type, QPointF at, double value = 0) {
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, chart->mapToGlobal(at), value,
                              QPointF());
    send(event);
  }

  // Zooms by a pinch on the volume pane from a scale of 1 to `scale`.
  void pinchTo(double scale) {
    if (scale == 1) return;
    gesture(Qt::BeginNativeGesture, kVolume);
    gesture(Qt::ZoomNativeGesture, kVolume, scale - 1);
    gesture(Qt::EndNativeGesture, kVolume);
    ASSERT_DOUBLE_EQ(chart->state().scale, scale);
  }
  // What the window shows of the chart is what the whole chart painted
  // afresh shows.
  void expectAWholePaint() {
    QCoreApplication::processEvents();
    QWidget* window = chart->window();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QImage whole(chart->size(), QImage::Format_RGB32);
    whole.fill(chart->palette().color(chart->backgroundRole()));
    {
      QPainter painter(&whole);
      chart->paintChart(painter);
    }
    ASSERT_EQ(shown.size(), whole.size());
    EXPECT_EQ(shown, whole);
  }

  const QPointF kMain{400, 100};
  const QPointF kVolume{400, 400};
  const QPointF kIndex{400, 520};
  std::unique_ptr<KxKLineChart> chart;
};

TEST_F(KxKLineChartTest, TheWheelZoomsByTenthsWithinItsLimitsOverTheMainPaneOnly) {
  make(200);
  struct Step {
    QPointF at;
    int steps;
    double scale;
  };
  const Step steps[] = {{kMain, 5, 1.5},   {kMain, 20, 2.2},  {kVolume, -3, 2.2},
                        {kIndex, -3, 2.2}, {kMain, -30, 0.5}, {kMain, 1, 0.6}};
  for (const Step& s : steps) {
    wheel(s.at, s.steps);
    EXPECT_NEAR(chart->state().scale, s.scale, 1e-9) << s.steps;
    EXPECT_EQ(chart->state().baseScale, chart->state().scale);
  }
}

TEST_F(KxKLineChartTest, ADragScrollsBackUpToTheMaximumOffset) {
  make(200);
  EXPECT_DOUBLE_EQ(chart->state().maxOffset, (200 - 80) * 10 + 200);
  drag(kMain, 100);
  EXPECT_DOUBLE_EQ(chart->state().offset, 100);
  EXPECT_FALSE(chart->state().isDragging);
  drag(kIndex, 5000);
  EXPECT_DOUBLE_EQ(chart->state().offset, 1400);
  // The excess past the oldest bar is used up before the bars move.
  drag(kVolume, -150);
  EXPECT_DOUBLE_EQ(chart->state().offset, 1250);
  drag(kMain, -5000);
  EXPECT_DOUBLE_EQ(chart->state().offset, 0);

  // A drag swallows the wheel until it ends.
  mouse(QEvent::MouseButtonPress, kMain, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, kMain + QPointF(30, 0), Qt::NoButton, Qt::LeftButton);
  wheel(kMain, 3);
  EXPECT_EQ(chart->state().scale, 1);
  mouse(QEvent::MouseButtonRelease, kMain + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);
  wheel(kMain, 1);
  EXPECT_NEAR(chart->state().scale, 1.1, 1e-9);
}

TEST_F(KxKLineChartTest, WithFewerBarsThanFitADragChangesNothing) {
  make(10);
  EXPECT_LT(chart->state().maxOffset, 0);
  drag(kMain, 300);
  EXPECT_EQ(chart->state().offset, 0);
}

TEST_F(KxKLineChartTest, TappingTheIndexPaneCyclesItsIndicator) {
  make(60);
  const KxKLineVolType expected[] = {KxKLineVolType::KDJ, KxKLineVolType::BOLL, KxKLineVolType::RSI,
                                     KxKLineVolType::MACD};
  for (KxKLineVolType type : expected) {
    tap(kIndex);
    EXPECT_EQ(chart->volType(), type);
  }
  tap(kMain);
  tap(kVolume);
  drag(kIndex, 50);
  EXPECT_EQ(chart->volType(), KxKLineVolType::MACD);
}

TEST_F(KxKLineChartTest, APinchZoomsOnlyWhileThePointerIsNotOverTheChart) {
  make(200);
  // Hovering: the pinch changes nothing.
  enter(kVolume);
  gesture(Qt::BeginNativeGesture, kVolume);
  gesture(Qt::ZoomNativeGesture, kVolume, 0.5);
  gesture(Qt::EndNativeGesture, kVolume);
  EXPECT_EQ(chart->state().scale, 1);
  leave();
  gesture(Qt::BeginNativeGesture, kIndex);
  EXPECT_TRUE(chart->state().isScaling);
  gesture(Qt::ZoomNativeGesture, kIndex, 0.2);
  gesture(Qt::ZoomNativeGesture, kIndex, 0.25);  // 1.2 x 1.25
  EXPECT_NEAR(chart->state().scale, 1.5, 1e-9);
  gesture(Qt::ZoomNativeGesture, kIndex, 2);
  EXPECT_NEAR(chart->state().scale, 2.2, 1e-9);
  gesture(Qt::EndNativeGesture, kIndex);
  EXPECT_FALSE(chart->state().isScaling);
  EXPECT_NEAR(chart->state().baseScale, 2.2, 1e-9);
  // The main pane takes no pinch.
  gesture(Qt::BeginNativeGesture, kMain);
  gesture(Qt::ZoomNativeGesture, kMain, -0.5);
  gesture(Qt::EndNativeGesture, kMain);
  EXPECT_NEAR(chart->state().scale, 2.2, 1e-9);
}

// A touch screen's pinch: two fingers on the chart, recognised by Qt's
// gesture framework from real touch events (the fingers' moves reach the
// view as mouse events too). Spreading them zooms in by the pinch's factor,
// so fewer bars fit; pinching them together zooms out; on the main pane a
// pinch does nothing, and no pinch scrolls or shows the cross-hair.
TEST_F(KxKLineChartTest, ATouchScreenPinchOnTheLowerPanesZoomsByItsFactor) {
  make(200);
  // Qt keeps a device registered for the rest of the run: one for all runs.
  static QPointingDevice* const touchScreen = QTest::createTouchDevice();
  // The factor of the pinch under way, as Qt's recogniser reports it.
  struct PinchFactor : QObject {
    double total = 1;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Gesture)
        if (auto* pinch = static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture)))
          total = pinch->totalScaleFactor();
      return false;
    }
  } factor;
  chart->installEventFilter(&factor);
  const auto pinch = [&](QPointF centre, double fromApart, double toApart) {
    const auto at = [&](double apart, int finger) {
      return (centre + QPointF(finger == 0 ? -apart / 2 : apart / 2, 0)).toPoint();
    };
    QTest::touchEvent(chart.get(), touchScreen).press(0, at(fromApart, 0)).press(1, at(fromApart, 1));
    constexpr int kSteps = 4;
    for (int i = 0; i <= kSteps; ++i) {
      const double apart = fromApart + (toApart - fromApart) * i / kSteps;
      QTest::touchEvent(chart.get(), touchScreen).move(0, at(apart, 0)).move(1, at(apart, 1));
    }
    QTest::touchEvent(chart.get(), touchScreen).release(0, at(toApart, 0)).release(1, at(toApart, 1));
  };
  const auto visibleBars = [&] { return KxKLineWindow::of(kWidth, 200, chart->state().scale, 0).visible; };
  ASSERT_EQ(visibleBars(), 73);

  // Spread on the index pane: zoomed in, fewer bars.
  pinch(kIndex, 100, 130);
  ASSERT_GT(factor.total, 1.1);
  EXPECT_NEAR(chart->state().scale, std::min(factor.total, 2.2), 1e-9);
  EXPECT_LT(visibleBars(), 73);
  const double spread = chart->state().scale;

  // Together on the volume pane: from there, zoomed out by the factor.
  pinch(kVolume, 200, 150);
  ASSERT_LT(factor.total, 0.9);
  EXPECT_NEAR(chart->state().scale, std::clamp(spread * factor.total, 0.5, 2.2), 1e-9);
  EXPECT_LT(chart->state().scale, spread);
  const double together = chart->state().scale;

  // On the main pane: nothing.
  pinch(kMain, 100, 160);
  EXPECT_EQ(chart->state().scale, together);

  EXPECT_FALSE(chart->state().isScaling);
  EXPECT_FALSE(chart->state().isDragging);
  EXPECT_FALSE(chart->state().showCross);
  EXPECT_EQ(chart->state().baseScale, chart->state().scale);
  EXPECT_EQ(chart->state().offset, 0);
}

TEST_F(KxKLineChartTest, TheCrossHairAndTheBoxFollowThePointer) {
  make(200);
  const CandleInfoView& box = chart->infoView();
  EXPECT_FALSE(box.isVisible());

  enter(QPointF(100, 50));
  EXPECT_TRUE(chart->state().showCross);
  EXPECT_EQ(chart->state().crossX, 100);
  ASSERT_TRUE(box.isVisible());
  // Left half: the box stands clear of the price axis at the right.
  EXPECT_EQ(box.pos(), QPoint(kWidth - 60 - 112, 30));
  // The bar one slot left of the slot under the pointer: slot 9 -> window bar 8.
  const int first = 200 - 73;
  ASSERT_TRUE(chart->state().selected);
  EXPECT_EQ(chart->state().selected->time, chart->param().list[first + 8].time);
  EXPECT_EQ(chart->state().selectedPreClose, chart->param().list[first + 7].close);

  hover(QPointF(600, 50));
  EXPECT_EQ(box.pos(), QPoint(10, 30));
  // The same x over the volume pane stands 10 px further left.
  hover(QPointF(600, 400));
  EXPECT_EQ(chart->state().crossX, 590);
  EXPECT_EQ(chart->state().selected->time, chart->param().list[first + 57].time);
  // Past the right edge the cross-hair keeps to the chart's width.
  enter(QPointF(kWidth + 50, 50));
  EXPECT_EQ(chart->state().crossX, kWidth);

  leave();
  EXPECT_FALSE(chart->state().showCross);
  EXPECT_FALSE(box.isVisible());
}

TEST_F(KxKLineChartTest, NewBarsKeepZoomScrollAndIndex) {
  make(200);
  wheel(kMain, 2);
  drag(kMain, 100);
  tap(kIndex);
  chart->setParam(bars(150));
  EXPECT_NEAR(chart->state().scale, 1.2, 1e-9);
  EXPECT_EQ(chart->state().offset, 100);
  EXPECT_EQ(chart->volType(), KxKLineVolType::KDJ);

  // Without bars the box still shows, with the bar selected before.
  enter(kMain);
  const qint64 before = chart->state().selected->time;
  chart->setParam(KLineChartParamInfo{});
  hover(kMain + QPointF(50, 0));
  EXPECT_TRUE(chart->infoView().isVisible());
  EXPECT_EQ(chart->state().selected->time, before);
}

// Whatever the new bars change, the chart then holds them, every field of
// every bar; and the list of a quote's holder is not left shared with the
// chart, which would have the holder copy every bar at its next quote.
TEST_F(KxKLineChartTest, NewBarsAreTakenWholeAndTheHoldersListStaysItsOwn) {
  const auto same = [](const QList<KLineInfo>& a, const QList<KLineInfo>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
      const KLineInfo &x = a[i], &y = b[i];
      if (x.time != y.time || x.timeText != y.timeText || x.close != y.close || x.high != y.high || x.low != y.low ||
          x.open != y.open || x.volume != y.volume || x.ma5 != y.ma5 || x.ma30 != y.ma30 || x.macd != y.macd ||
          x.rsi != y.rsi || x.j != y.j)
        return false;
    }
    return true;
  };
  struct Case {
    const char* name;
    std::function<void(KLineChartParamInfo&)> change;
    bool quote;  // a quote's change: the holder keeps its list to itself
  };
  const Case cases[] = {
      {"the newest bar moved", [](KLineChartParamInfo& p) { p.list.last().close += 0.5; }, true},
      {"a bar added", [](KLineChartParamInfo& p) { p.list.append(bars(201).list.last()); }, true},
      {"an older bar changed", [](KLineChartParamInfo& p) { p.list[3].volume += 7; }, false},
      {"a stamp rewritten", [](KLineChartParamInfo& p) { p.list.last().timeText = QStringLiteral("x"); }, true},
      {"bars dropped", [](KLineChartParamInfo& p) { p.list.resize(120); }, false},
      {"the decimals changed", [](KLineChartParamInfo& p) { p.decimal = 3; }, false},
      {"no bars", [](KLineChartParamInfo& p) { p.list.clear(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(200);
    KLineChartParamInfo param = bars(200);
    chart->setParam(param);
    c.change(param);
    KxDataUtil::calculate(param.list);
    chart->setParam(param);
    EXPECT_TRUE(same(chart->param().list, param.list));
    EXPECT_EQ(chart->param().decimal, param.decimal);
    if (c.quote) {
      EXPECT_TRUE(param.list.isDetached());
    }
  }
}

// What the window shows after pointer moves, each painting only what
// changed, is what a full paint of the last state shows.
TEST_F(KxKLineChartTest, PointerMovesLeaveNothingBehind) {
  make(200);
  QWidget* window = chart->window();
  for (QPointF at : {QPointF(100, 50), QPointF(650, 200), QPointF(300, 420), QPointF(420, 560)}) {
    hover(at);
    QCoreApplication::processEvents();
  }
  leave();
  QCoreApplication::processEvents();
  hover(QPointF(200, 150));
  QCoreApplication::processEvents();
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage full = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), full.size());
  EXPECT_EQ(shown, full);
}

// A quote moves the newest bar: the view paints again the newest bar's
// column of each pane whose scale stays (the whole pane whose scale moved)
// and the legends' lines, and what the window then shows is what a full
// paint shows.
TEST_F(KxKLineChartTest, AMovedNewestBarRepaintsItsColumnAndLeavesNothingBehind) {
  make(200);
  QWidget* window = chart->window();
  struct PaintRegions : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  } regions;
  chart->installEventFilter(&regions);
  leave();
  QCoreApplication::processEvents();
  KLineChartParamInfo param = bars(200);
  struct Move {
    double close;
    qint64 volume;
    bool mainKept;  // the price range stays
  };
  // Within the window's prices and volumes; then above its highest high.
  for (const Move& move : {Move{20.9, 1001, true}, Move{20.5, 1002, true}, Move{24.0, 1003, false}}) {
    SCOPED_TRACE(move.close);
    KLineInfo& newest = param.list.last();
    newest.close = move.close;
    newest.high = std::max(newest.high, move.close);
    newest.low = std::min(newest.low, move.close);
    newest.volume = move.volume;
    KxDataUtil::calculate(param.list);
    regions.painted = QRegion();
    chart->setParam(param);
    QCoreApplication::processEvents();
    // The newest bar's slot is painted; the middle of the main pane only
    // when the price range moved.
    EXPECT_TRUE(regions.painted.contains(QPoint(kWidth - 75, 200)));
    EXPECT_EQ(regions.painted.contains(QPoint(300, 100)), !move.mainKept);
    // The legends' figures change: their lines are painted again, not the
    // width of their bands.
    EXPECT_TRUE(regions.painted.contains(QPoint(20, 10)));
    EXPECT_EQ(regions.painted.contains(QPoint(kWidth / 2, 3)), !move.mainKept);
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage full = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), full.size());
    EXPECT_EQ(shown, full);
  }
  chart->removeEventFilter(&regions);
}

// New bars that move the window on by one, each in the frame of the last
// quote of the bar before it, and a quote that then moves the new bar, at
// zooms whose slot is 10 or 20 px (the picture moves), 15 px and 13.2 px:
// what the window shows is what the whole chart painted afresh shows,
// whether the scales stay or move.
TEST_F(KxKLineChartTest, NewBarsAndQuotesLeaveWhatAWholePaintShows) {
  struct Case {
    const char* name;
    double pinch;  // the zoom, by a pinch on the volume pane from 1
  };
  struct Bar {
    double close;
    qint64 volume;
    double lastClose;  // of the bar before it, moved by its last quote
    double quote;      // of the new bar, moved by a quote after it
  };
  // Within the prices and volumes shown; above the highest high; of a
  // volume above every other; within them again.
  const Bar newBars[] = {
      {20.6, 1001, 20.7, 20.65}, {23.5, 1002, 20.2, 23.6}, {20.3, 90000, 20.4, 20.1}, {20.9, 1003, 21.0, 21.1}};
  for (const Case& c : {Case{"a slot of 10 px", 1}, Case{"a slot of 20 px", 2}, Case{"a slot of 15 px", 1.5},
                        Case{"a slot of 13.2 px", 1.32}}) {
    SCOPED_TRACE(c.name);
    make(200);
    ASSERT_NO_FATAL_FAILURE(pinchTo(c.pinch));
    QCoreApplication::processEvents();
    const auto move = [](KLineInfo& bar, double close) {
      bar.close = close;
      bar.high = std::max(bar.high, close);
      bar.low = std::min(bar.low, close);
    };
    KLineChartParamInfo param = bars(200);
    for (const Bar& next : newBars) {
      SCOPED_TRACE(next.close);
      move(param.list.last(), next.lastClose);
      KxDataUtil::calculate(param.list);
      chart->setParam(param);
      const qint64 time = param.list.last().time + 60000;
      param.list.append(bar(next.close, next.close, next.close, next.close, next.volume, time));
      KxDataUtil::calculate(param.list);
      chart->setParam(param);
      expectAWholePaint();
      move(param.list.last(), next.quote);
      KxDataUtil::calculate(param.list);
      chart->setParam(param);
      expectAWholePaint();
    }
  }
}

// A frame's quotes may bring several bars: the newest one moved by its last
// quotes and new bars after it, up to more than the picture moves for,
// come at once. What the window shows is what the chart painted afresh
// shows, at slots where the picture moves and one where it is painted
// again.
TEST_F(KxKLineChartTest, SeveralNewBarsAtOnceLeaveWhatAWholePaintShows) {
  for (const double pinch : {1.0, 2.0, 1.5}) {
    SCOPED_TRACE(pinch);
    make(200);
    ASSERT_NO_FATAL_FAILURE(pinchTo(pinch));
    QCoreApplication::processEvents();
    KLineChartParamInfo param = bars(200);
    chart->setParam(param);
    QCoreApplication::processEvents();
    // Within the prices shown, then above them, then a volume above every other.
    int round = 0;
    for (const int together : {2, 3, KxKLineChart::kMaxScrolledBars, KxKLineChart::kMaxScrolledBars + 1, 2}) {
      SCOPED_TRACE(together);
      KLineInfo& newest = param.list.last();
      newest.close = 20.4 + 0.1 * round;
      newest.high = std::max(newest.high, newest.close);
      newest.low = std::min(newest.low, newest.close);
      for (int i = 0; i < together; ++i) {
        const double close = round == 1 ? 23.5 + i : 20.5 + 0.05 * i;
        const qint64 volume = round == 2 && i == 0 ? 90000 : 1000 + i;
        param.list.append(bar(close, close, close, close, volume, param.list.last().time + 60000));
      }
      ++round;
      KxDataUtil::calculate(param.list);
      chart->setParam(param);
      expectAWholePaint();
    }
  }
}

}  // namespace
