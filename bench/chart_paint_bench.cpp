// Painting the charts at 1600 x 900: the K-line chart with 200 day bars and
// the intraday chart with a whole trading day, each
//  - painted whole after its input changed (the base picture made again and
//    the overlay painted over it), and
//  - after a pointer move, which paints only where the cross-hair, tags and
//    legends were and now are, from the picture the view keeps.
// Each reports its time beside a bare QPainter fill of an image of the same
// size measured in the same run ("x_bare_fill"), and the paints per move
// (one: a move is painted once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/config/app_theme.h"
#include "kline_chart/kx_chart_data_util.h"
#include "kline_chart/kx_k_line_chart.h"
#include "kline_chart/kx_minute_line_chart.h"
#include "qt_bench_main.h"

namespace {

const QSize kSize(1600, 900);

double walk(std::uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return double(state % 20001) / 10000.0 - 1.0;
}

KLineChartParamInfo dayBars() {
  KLineChartParamInfo param;
  param.tab = KxDataUtil::kDayTab;
  std::uint64_t state = 0x5EED;
  double close = 38.5;
  for (int i = 0; i < 200; ++i) {
    KLineInfo bar;
    bar.open = close * (1 + walk(state) * 0.01);
    bar.close = close = bar.open * (1 + walk(state) * 0.03);
    bar.high = std::max(bar.open, bar.close) * 1.01;
    bar.low = std::min(bar.open, bar.close) * 0.99;
    bar.volume = 2000000 + qint64(1500000 * (walk(state) + 1));
    bar.time = QDateTime(QDate(2026, 3, 2).addDays(i), QTime(16, 0)).toMSecsSinceEpoch();
    param.list.append(bar);
  }
  KxDataUtil::calculate(param.list);
  return param;
}

MinuteChartParamInfo wholeDay() {
  const QString sessions = QStringLiteral("09:30-12:00|13:00-16:00");
  MinuteChartParamInfo param;
  param.tradeTime = sessions;
  param.map = std::make_shared<MinuteMap>(TradeSessions::parse(sessions));
  param.totalMinutes = param.map->totalMinutes();
  param.preClose = 38.2;
  std::uint64_t state = 0xD1CE;
  double price = 38.4;
  double amount = 0;
  qint64 volume = 0;
  for (int index = 1; index < param.totalMinutes; ++index) {
    const std::optional<int> minute = param.map->minuteAt(index);
    MinuteInfo point;
    point.time = QDateTime(QDate(2026, 12, 14), QTime(*minute / 60, *minute % 60)).toMSecsSinceEpoch();
    point.price = price = price * (1 + walk(state) * 0.002);
    point.volume = 3000 + qint64(2000 * (walk(state) + 1));
    amount += point.price * double(point.volume);
    volume += point.volume;
    point.avgPrice = amount / double(volume);
    point.change = point.price - *param.preClose;
    param.list.append(point);
  }
  KxDataUtil::calcMinuteRSI(param.list);
  return param;
}

// Mean time of `rounds` runs of `work`, in nanoseconds.
template <class Work>
double meanNs(int rounds, Work work) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < rounds; ++i) work();
  return double(timer.nsecsElapsed()) / rounds;
}

// The floor: one QPainter fill of a picture of the chart's size.
double bareFillNs() {
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  return meanNs(200, [&] {
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0x1E, 0x1F, 0x22));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  });
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

template <class Chart>
void showChart(Chart& chart) {
  AppTheme::apply(&chart);
  chart.resize(kSize);
  chart.show();
  QCoreApplication::processEvents();
}

// Paints what is pending, as the next frame would.
void nextFrame(QWidget& chart) { QCoreApplication::sendPostedEvents(&chart, QEvent::UpdateRequest); }

void hover(QWidget& chart, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&chart, &move);
}

template <class Chart, class Param>
void fullRepaint(benchmark::State& state, Chart& chart, const Param& param) {
  showChart(chart);
  hover(chart, QPointF(500, 300));
  const double bare = bareFillNs();
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    chart.setParam(param);
    chart.repaint();
  }
  const double ours = double(timer.nsecsElapsed()) / double(state.iterations());
  state.counters["full_repaint_ms"] = ours / 1e6;
  state.counters["bare_fill_ms"] = bare / 1e6;
  state.counters["x_bare_fill"] = ours / bare;
}

void pointerMove(benchmark::State& state, QWidget& chart) {
  showChart(chart);
  PaintCounter counter;
  chart.installEventFilter(&counter);
  const double bare = bareFillNs();
  // Moves over all three panes, from bar to bar (or minute to minute).
  int step = 0;
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    ++step;
    hover(chart, QPointF(80 + (step * 37) % 1400, 60 + (step * 53) % 780));
    nextFrame(chart);
  }
  const double ours = double(timer.nsecsElapsed()) / double(state.iterations());
  state.counters["move_ms"] = ours / 1e6;
  state.counters["bare_fill_ms"] = bare / 1e6;
  state.counters["x_bare_fill"] = ours / bare;
  state.counters["paints_per_move"] = double(counter.paints) / double(state.iterations());
}

void BM_KLineFullRepaint(benchmark::State& state) {
  const KLineChartParamInfo param = dayBars();
  KxKLineChart chart(param, {});
  fullRepaint(state, chart, param);
}
BENCHMARK(BM_KLineFullRepaint)->Unit(benchmark::kMillisecond);

void BM_KLinePointerMove(benchmark::State& state) {
  KxKLineChart chart(dayBars(), {});
  pointerMove(state, chart);
}
BENCHMARK(BM_KLinePointerMove)->Unit(benchmark::kMillisecond);

// The forming bar moving under pushed quotes: its close steps through a
// range and its volume, the largest in view, grows with every frame, so the
// volume pane's scale moves each time (and the index pane's now and then),
// as on a busy stock's page. Each frame paints what the change left stale.
void BM_KLineNewestBarMoves(benchmark::State& state) {
  const KLineChartParamInfo day = dayBars();
  std::vector<KLineChartParamInfo> frames;
  for (int i = 0; i < 64; ++i) {
    KLineChartParamInfo param = day;
    KLineInfo& bar = param.list.last();
    bar.close = bar.open * (1 + 0.002 * (i % 16 - 8));
    bar.high = std::max(bar.high, bar.close);
    bar.low = std::min(bar.low, bar.close);
    bar.volume = 4000000 + 1000 * i;
    KxDataUtil::calculate(param.list);
    frames.push_back(std::move(param));
  }
  KxKLineChart chart(day, {});
  showChart(chart);
  QEvent leave(QEvent::Leave);  // no cross-hair: the pointer is elsewhere
  QApplication::sendEvent(&chart, &leave);
  const double bare = bareFillNs();
  std::size_t next = 0;
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    chart.setParam(frames[next]);
    next = (next + 1) % frames.size();
    nextFrame(chart);
  }
  const double ours = double(timer.nsecsElapsed()) / double(state.iterations());
  state.counters["frame_ms"] = ours / 1e6;
  state.counters["bare_fill_ms"] = bare / 1e6;
  state.counters["x_bare_fill"] = ours / bare;
}
BENCHMARK(BM_KLineNewestBarMoves)->Unit(benchmark::kMillisecond);

void BM_IntradayFullRepaint(benchmark::State& state) {
  const MinuteChartParamInfo param = wholeDay();
  KxMinuteLineChart chart(param, {});
  fullRepaint(state, chart, param);
}
BENCHMARK(BM_IntradayFullRepaint)->Unit(benchmark::kMillisecond);

void BM_IntradayPointerMove(benchmark::State& state) {
  KxMinuteLineChart chart(wholeDay(), {});
  pointerMove(state, chart);
}
BENCHMARK(BM_IntradayPointerMove)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
