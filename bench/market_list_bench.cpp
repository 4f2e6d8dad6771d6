// The market list under a stream of pushed quotes: a market of 5,000 rows
// whose quoted window of 60 rows receives the pushes. The stream is as a
// market sends it (every quote a new time, volumes that grow, prices that
// walk) and never repeats, so the time column repaints and no text is
// found ready from an earlier round.
//
// - Per push: the controller's merge into the row and the model's flash
//   bookkeeping and dirty marking, beside the bare protobuf decode of the
//   same quote ("x_bare_decode"), with the allocations per push.
// - One full repaint of the rows visible at 1920 x 1080, beside a bare fill
//   of the same cells and a bare draw of their texts ("x_bare_fill",
//   "x_bare_text").
// - 2,000 pushes per second through the event loop and the event bus, as
//   the market-data socket hands them on (what one tick of the feed brings,
//   as one event, like one chunk off the socket): the model's repaints
//   and the view's paints per second (at most one per frame) and the UI
//   thread's CPU time as a share of the wall time, in two seconds of the
//   steady stream ("ui_thread_cpu_share", which should stay under 0.10) and
//   in its first two seconds from a cold start ("first_2s_cpu_share"),
//   beside its floor in the same run: the same two seconds of the feed's
//   timer with no list to hand the quotes to ("floor_cpu_share").
// - The same two seconds on the model's clock with the frames painted back
//   to back: the work alone, steady enough to compare two builds by.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "cell_paint.h"
#include "common/config/app_theme.h"
#include "counting_new.h"
#include "pages/market/market_logic.h"
#include "pages/splash/splash_state.h"
#include "qt_bench_main.h"
#include "quote_bodies.h"
#include "services/protobuf/HqMsg.pb.h"
#include "thread_cpu.h"
#include "utils/common/server_endpoints.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/market_table_model.h"
#include "widgets/market_table_view.h"

namespace {

constexpr int kRows = 5000;
constexpr int kWindowFirst = 20;  // the window is rows 0 to 59
constexpr int kWindowRows = 60;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The quotes of all the cases, one stream that goes on from case to case and
// never comes round again: every quote a new time, volumes that grow, prices
// that walk (enough for every case below as they are run).
constexpr int kStreamQuotes = 80000;

// A market of kRows Shanghai stocks whose first codes are those of the
// benchmark quotes (600000_XSHG, ...), and its list at 1920 x 1080.
struct Fixture {
  SplashState splash;
  std::unique_ptr<MarketLogic> logic;
  std::unique_ptr<MarketTableView> view;

  Fixture() {
    for (int i = 0; i < kRows; ++i) {
      const QString code = QString::number(600000 + i);
      auto stock = std::make_shared<StockInfo>(i + 1, QStringLiteral("股票%1").arg(i), code,
                                               code + QStringLiteral("_XSHG"), QStringLiteral("101"), 3,
                                               JsonNumber(10.0), JsonNumber(9.9), JsonNumber(0.1),
                                               JsonNumber(1.01), 1, 0, i % 7 == 0 ? 1 : 0, std::nullopt);
      splash.stockListMaps.putIfAbsent(stock);
      splash.hsStockListMaps.putIfAbsent(stock);
    }
    // A quote server that does not answer: the snapshot fails quietly later.
    ServerEndpoints::current().marketDataApiBaseUrl = QStringLiteral("http://127.0.0.1:9/");
    logic = std::make_unique<MarketLogic>(splash);
    logic->onInit();  // hears the bus's quotes
    view = std::make_unique<MarketTableView>(*logic);
    AppTheme::apply(view.get());
    view->resize(kWidth, kHeight);
    view->show();
    logic->getStockMarketInit(kWindowFirst);
    QCoreApplication::processEvents();
  }
};

Fixture& fixture() { return bench_app::fixture<Fixture>(); }

// Gives the model back a clock that runs on from `from`, where a case that
// held its own clock left it: the model's own would stand behind the sweeps
// stamped meanwhile, and they would hold still through the cases after it.
void runClockOnFrom(MarketTableModel& model, qint64 from) {
  QElapsedTimer since;
  since.start();
  model.setClock([since, from] { return from + since.elapsed(); });
}

std::vector<HqMsg::HqMsgReq> decoded(const QList<QByteArray>& bodies) {
  std::vector<HqMsg::HqMsgReq> quotes(bodies.size());
  for (qsizetype i = 0; i < bodies.size(); ++i) quotes[i].ParseFromArray(bodies[i].constData(), int(bodies[i].size()));
  return quotes;
}

// The window's stream, decoded as the socket hands it on, and where the
// cases have got to in it.
struct Stream {
  QList<QByteArray> bodies = bench_data::quoteBodies(kStreamQuotes, kWindowRows);
  std::vector<HqMsg::HqMsgReq> quotes = decoded(bodies);
  std::size_t next = 0;

  const HqMsg::YsHqInfo& take() {
    // Only a run far longer than the cases' own would come round again.
    if (next == quotes.size()) next = 0;
    return quotes[next++].yshqinfo();
  }
};

Stream& stream() {
  static Stream made;
  return made;
}

double bareDecodeNanosPerQuote(const QList<QByteArray>& bodies) {
  HqMsg::HqMsgReq push;
  const int rounds = 200;
  QElapsedTimer timer;
  timer.start();
  for (int round = 0; round < rounds; ++round) benchmark::DoNotOptimize(bench_data::decodeEach(push, bodies));
  return double(timer.nsecsElapsed()) / (rounds * double(bodies.size()));
}

// Per push: merge into the row, flash bookkeeping, dirty mark.
void BM_PushIntoTheWindow(benchmark::State& state) {
  Fixture& f = fixture();
  Stream& s = stream();
  constexpr int kPushes = 2000;
  // Once through the window, so every row's lists and texts have their shape.
  for (int i = 0; i < kPushes; ++i) f.logic->handleMarket(s.take());
  QElapsedTimer timer;
  qint64 nanos = 0;
  std::size_t allocated = 0;
  for (auto _ : state) {
    const std::size_t before = bench_alloc::allocations;
    timer.start();
    for (int i = 0; i < kPushes; ++i) f.logic->handleMarket(s.take());
    nanos += timer.nsecsElapsed();
    allocated += bench_alloc::allocations - before;
    state.PauseTiming();
    f.view->marketModel().flush();
    state.ResumeTiming();
  }
  const double pushes = double(state.iterations()) * kPushes;
  const double perPush = double(nanos) / pushes;
  const double bare = bareDecodeNanosPerQuote(s.bodies.mid(0, kPushes));
  state.SetItemsProcessed(int64_t(pushes));
  state.counters["push_ns"] = perPush;
  state.counters["bare_decode_ns"] = bare;
  state.counters["x_bare_decode"] = perPush / bare;
  state.counters["allocs_per_push"] = double(allocated) / pushes;
  state.counters["cpu_share_at_2000_per_s"] = perPush * 2000 / 1e9;
}
BENCHMARK(BM_PushIntoTheWindow)->Iterations(8)->Unit(benchmark::kMicrosecond);

// The cells that a full repaint draws: the visible rows by the shown columns.
QList<QRect> visibleCells(const MarketTableView& view) {
  return bench_paint::visibleCells(view, MarketState::kRowHeight, MarketState::kColumnCount, kWidth);
}

void BM_FullRepaintOfTheVisibleRows(benchmark::State& state) {
  Fixture& f = fixture();
  QWidget* viewport = f.view->viewport();
  QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  const QList<QRect> cells = visibleCells(*f.view);
  // With sweeps: every visible row's quote just changed (twice, so its cells
  // had values to change from), its cells held half way through their sweep
  // (the model's clock stands still).
  const bool sweeping = state.range(0) == 1;
  MarketTableModel& model = f.view->marketModel();
  qint64 now = model.now() + 10 * TextChangeAnimation::kDurationMs;
  model.setClock([&now] { return now; });
  for (int i = 0; i < 2 * kWindowRows; ++i) f.logic->handleMarket(stream().take());
  now += sweeping ? TextChangeAnimation::kDurationMs / 2 : TextChangeAnimation::kDurationMs;

  QElapsedTimer timer;
  qint64 nanos = 0;
  for (auto _ : state) {
    timer.start();
    viewport->render(&image);
    nanos += timer.nsecsElapsed();
  }
  const double repaint = double(nanos) / double(state.iterations());
  runClockOnFrom(model, now);

  // Bare baselines over the same cells: one fill each, and one fill and
  // one text each.
  const int rounds = 20;
  timer.start();
  for (int round = 0; round < rounds; ++round) {
    QPainter painter(&image);
    for (const QRect& cell : cells) painter.fillRect(cell, Qt::black);
  }
  const double fill = double(timer.nsecsElapsed()) / rounds;
  const double text = bench_paint::bareTextNanos(cells, image, QStringLiteral("12.34"), Qt::AlignRight);
  state.counters["repaint_ms"] = repaint / 1e6;
  state.counters["cells"] = double(cells.size());
  state.counters["bare_fill_ms"] = fill / 1e6;
  state.counters["bare_text_ms"] = text / 1e6;
  state.counters["x_bare_fill"] = repaint / fill;
  state.counters["x_bare_text"] = repaint / text;
}
BENCHMARK(BM_FullRepaintOfTheVisibleRows)->ArgName("sweeping")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Counts the paints of the list's rows.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// 2,000 pushes per second through the event loop, two per millisecond.
void BM_TwoThousandPushesPerSecond(benchmark::State& state) {
  Fixture& f = fixture();
  Stream& s = stream();
  PaintCounter counter;
  f.view->viewport()->installEventFilter(&counter);
  qint64 pushed = 0;
  constexpr int kRunMs = 2000;
  constexpr int kPushesPerMs = 2;
  QElapsedTimer wall;
  // Each tick pushes what is due by the clock, so timer slack does not
  // lower the rate.
  bool toList = true;
  QTimer feed;
  feed.setTimerType(Qt::PreciseTimer);
  QObject::connect(&feed, &QTimer::timeout, [&] {
    EventMarket chunk;
    for (const qint64 due = wall.elapsed() * kPushesPerMs; pushed < due; ++pushed) {
      if (!toList) continue;
      // The stream outlives the delivery: the event points into it.
      std::shared_ptr<const HqMsg::YsHqInfo> quote(std::shared_ptr<const void>(), &s.take());
      if (chunk.hqInfo) chunk.more.push_back(std::move(quote));
      else chunk.hqInfo = std::move(quote);
    }
    if (chunk.hqInfo) eventbus().fire(std::move(chunk));
  });
  // Two seconds of the stream, handed to the list or (the floor) to no one;
  // answers the UI thread's CPU time in them.
  const auto run = [&](bool list) {
    toList = list;
    pushed = 0;
    wall.start();
    const std::int64_t cpuBefore = bench_cpu::threadNanos();
    feed.start(1);
    // The application's own loop, which sleeps between events, so the
    // thread's CPU time is the work of the pushes and the paints alone.
    QEventLoop loop;
    QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
    loop.exec();
    feed.stop();
    return bench_cpu::threadNanos() - cpuBefore;
  };
  // The floor goes first: the event loop's and the feed's own share at this
  // rate, with the same timer and no list to hand the quotes to. Then the
  // list's first two seconds, from a cold start (the rows' lists and texts
  // taking their shape), are given apart; two more seconds bring the list
  // to the steady cost of a stream that never repeats.
  std::int64_t floorCpu = 0;
  std::int64_t firstCpu = 0;
  std::int64_t cpu = 0;
  int repaintsBefore = 0;
  for (auto _ : state) {
    floorCpu = run(false);
    firstCpu = run(true);
    run(true);
    repaintsBefore = f.view->marketModel().repaintCount();
    counter.paints = 0;
    cpu = run(true);
  }
  f.view->viewport()->removeEventFilter(&counter);
  const double seconds = kRunMs / 1000.0;
  state.counters["first_2s_cpu_share"] = double(firstCpu) / 1e9 / seconds;
  state.counters["ui_thread_cpu_share"] = double(cpu) / 1e9 / seconds;
  state.counters["floor_cpu_share"] = double(floorCpu) / 1e9 / seconds;
  state.counters["pushes_per_s"] = double(pushed) / seconds;
  state.counters["model_repaints_per_s"] = (f.view->marketModel().repaintCount() - repaintsBefore) / seconds;
  state.counters["view_paints_per_s"] = counter.paints / seconds;
  state.counters["frames_per_s_cap"] = 1000.0 / MarketTableModel::kFrameMs;
}
BENCHMARK(BM_TwoThousandPushesPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same stream on the model's clock, frames painted back to back: each
// frame's 16 ms of the clock takes its 32 pushes, and the frame's repaint
// is sent and painted at once. With no sleeps between frames the machine stays as
// warm as the work keeps it, so this answers the pushes' and paints' own
// cost steadily enough to tell two builds apart where the stream above
// varies from run to run; "work_share" is that cost over the 2 s of stream
// it stands for. Two seconds of the stream go first, as above.
struct ClockedStream {
  Fixture& f = fixture();
  Stream& s = stream();
  qint64 now = 0;

  static constexpr int kFrameMs = MarketTableModel::kFrameMs;
  static constexpr int kPushesPerFrame = 2 * kFrameMs;
  static constexpr int kFramesPerRun = 2000 / kFrameMs;

  ClockedStream() {
    MarketTableModel& model = f.view->marketModel();
    now = model.now() + 10 * TextChangeAnimation::kDurationMs;
    model.setClock([this] { return now; });
    for (int i = 0; i < kFramesPerRun; ++i) frame();
  }
  ~ClockedStream() { runClockOnFrom(f.view->marketModel(), now); }
  void frame() {
    for (int i = 0; i < kPushesPerFrame; ++i) f.logic->handleMarket(s.take());
    now += kFrameMs;
    f.view->marketModel().flush();
    QCoreApplication::sendPostedEvents();  // the repaint request: the paint
  }
};

void BM_TwoSecondsOfStreamBackToBack(benchmark::State& state) {
  ClockedStream stream;
  QElapsedTimer timer;
  qint64 nanos = 0;
  for (auto _ : state) {
    timer.start();
    for (int i = 0; i < ClockedStream::kFramesPerRun; ++i) stream.frame();
    nanos += timer.nsecsElapsed();
  }
  const double run = double(nanos) / double(state.iterations());
  state.counters["run_ms"] = run / 1e6;
  state.counters["work_share"] = run / 1e9 / (ClockedStream::kFramesPerRun * ClockedStream::kFrameMs / 1000.0);
}
BENCHMARK(BM_TwoSecondsOfStreamBackToBack)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
