// The stock page under pushed quotes to the stock it shows, on the 1-minute
// K-line tab with 200 bars: each quote is merged into the record, adds a
// tick, moves the forming bar and recomputes its indicators.
//
// - BM_StockLogicPerPush: the controller's work per quote, back to back.
//   Printed with its ratio to the bare decode of the same bodies into one
//   reused message ("x_bare_decode"), measured in the same run.
// - BM_StockPageAtOneThousandPushesASecond: the page shown, one quote every
//   millisecond for a second through the event bus; the window's repaints
//   and the chart's paints per second, which the page keeps to one per
//   frame and, while one stock's quotes keep coming, ten a second at most,
//   and the UI thread's CPU time per second, frames included.
//   The first second fills the tick list from empty to its thousand rows
//   and meets every price for the first time, which at a real rate takes
//   minutes: it is printed on its own (first_second_ui_cpu_ms), and the
//   seconds after it are the figure (ui_cpu_ms_per_second).
//   Its floor is measured in the same run, before the page opens and again
//   once it has gone: the same quotes through the bus with no page
//   ("floor_before_..." and "floor_after_ui_cpu_ms_per_second", and their
//   average "floor_ui_cpu_ms_per_second"), and "x_floor" is the figure over
//   that average.
// - BM_PushesAloneAtOneThousandASecond: the same second of quotes with no
//   page: the event loop's and the bus's floor under that figure.
//
// The page is drawn in the application's theme and fonts. The quotes are as
// a market sends them: every quote a new time (a second
// after the one before it, so the tick list gets a new time text and the
// forming bar moves on to a new minute every 60 quotes), volumes that grow,
// prices that walk; no second of quotes repeats an earlier one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "common/config/app_theme.h"
#include "pages/stock/stock_page.h"
#include "platform/get.h"
#include "quote_bodies.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "qt_bench_main.h"

namespace {

constexpr int kPushesPerSecond = 1000;
constexpr int kBars = 200;
const QString kHours = QStringLiteral("09:30-11:30|13:00-15:00");
const char* kCode = "600000_XSHG";

// 200 one-minute bars up to the midday break: the last 80 of the day
// before (13:41 to 15:00) and the morning, 09:31 to 11:30, newest first as
// the reply lists them. The quotes go on from 13:00.
RespStockKLine dayOfMinuteBars() {
  RespStockKLine reply;
  reply.code = QStringLiteral("0");
  QList<QString> stamps;
  const auto stamp = [](const char* day, int minute) {
    return QString::fromLatin1(day) +
           QStringLiteral("%1%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0')) +
           QStringLiteral("00");
  };
  for (int minute = 13 * 60 + 41; minute <= 15 * 60; ++minute) stamps.append(stamp("20261214", minute));
  for (int minute = 9 * 60 + 31; minute <= 11 * 60 + 30; ++minute) stamps.append(stamp("20261215", minute));
  if (stamps.size() != kBars) qFatal("the bars are not %d", kBars);
  for (int i = int(stamps.size()) - 1; i >= 0; --i) {
    const double close = 10 + (i % 37) * 0.01;
    reply.data.append({QStringLiteral("%1|%2|0|%3|%4|100|%5")
                           .arg(QString::number(close), QString::number(close + 0.05), QString::number(close - 0.05),
                                QString::number(close), stamps[i])});
  }
  return reply;
}

// The afternoon's quotes of the shown stock, one a second from 13:00:01
// (two hours of them reach the close): each a new time, the volume and
// turnover growing, the price walking a cent or two either way.
constexpr int kAfternoonQuotes = 2 * 3600;
QList<QByteArray> pushBodies(int count = kAfternoonQuotes) {
  QList<QByteArray> bodies;
  double last = 10.0;
  qint64 volume = 1000000;
  double turnover = 1.2e8;
  std::uint32_t seed = 20261215;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < count; ++i) {
    HqMsg::HqMsgReq push;
    HqMsg::YsHqInfo* q = push.mutable_yshqinfo();
    q->set_contractno1(kCode);
    const int second = 13 * 3600 + 1 + i;
    char stamp[24];
    std::snprintf(stamp, sizeof stamp, "2026-12-15 %02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
    q->set_tapidtstamp(stamp);
    last = std::max(1.0, std::round((last + (int(next() % 5) - 2) * 0.01) * 100) / 100);
    const qint64 traded = 100 * (1 + next() % 50);
    volume += traded;
    turnover += double(traded) * last;
    q->set_qlastprice(last);
    q->set_qlastqty(traded);
    q->set_qopeningprice(9.95);
    q->set_qhighprice(std::max(10.6, last));
    q->set_qlowprice(std::min(9.9, last));
    q->set_qtotalqty(volume);
    q->set_qtotalturnover(turnover);
    q->set_qaverageprice(turnover / double(volume));
    for (int level = 0; level < 5; ++level) {
      q->add_qbidprice(last - 0.01 * (level + 1));
      q->add_qbidqty(100 * (1 + next() % 90));
      q->add_qaskprice(last + 0.01 * (level + 1));
      q->add_qaskqty(100 * (1 + next() % 90));
    }
    q->set_qpreclosingprice(9.98);
    q->set_qchangerate((last - 9.98) / 9.98 * 100);
    q->set_qchangevalue(last - 9.98);
    bodies.append(QByteArray::fromStdString(push.SerializeAsString()));
  }
  return bodies;
}

double bareDecodeNanosPerQuote(const QList<QByteArray>& bodies) {
  HqMsg::HqMsgReq push;
  double sum = 0;
  QElapsedTimer timer;
  timer.start();
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    for (const QByteArray& body : bodies) {
      push.Clear();
      if (push.ParseFromArray(body.constData(), int(body.size()))) sum += push.yshqinfo().qlastprice();
    }
  }
  benchmark::DoNotOptimize(sum);
  return double(timer.nsecsElapsed()) / (kRounds * double(bodies.size()));
}

qint64 threadCpuNanos() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The application's theme, set up before the page makes its fonts, as the
// application does before it builds its pages: the texts are drawn in the
// font a user sees.
bool themed() {
  static const bool done = [] {
    QWidget root;
    AppTheme::apply(&root);
    return true;
  }();
  return done;
}

// The page, shown, with the stock on the 1-minute tab and its chart built.
struct ShownStock {
  bool theme = themed();
  StockPage page;
  StockLogic& logic = page.logic();

  ShownStock() {
    AppTheme::apply(&page);
    page.resize(1366, 800);
    page.show();
    StockState& s = logic.state();
    auto stock = std::make_shared<StockInfo>();
    stock->innerCode = QString::fromLatin1(kCode);
    stock->code = QStringLiteral("600000");
    stock->name = QStringLiteral("Bench");
    stock->type = 3;
    s.stockInfo = stock;
    s.feed.reset(3, false, 2);
    s.feed.setTab(1);
    s.feed.setTradeTime(kHours);
    s.feed.setKLineReply(dayOfMinuteBars());
    s.kChartSelectedType = 1;
    logic.update();
    QApplication::processEvents();
  }
  ~ShownStock() { platform::Get::remove<StockLogic>(); }
};

// Counts the window's repaints (one update request each, however many of
// its widgets it paints) and the chart's paints.
class PaintCounter : public QObject {
 public:
  QObject* window = nullptr;
  QObject* chart = nullptr;
  int windowRepaints = 0;
  int chartPaints = 0;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (target == window && event->type() == QEvent::UpdateRequest) ++windowRepaints;
    if (target == chart && event->type() == QEvent::Paint) ++chartPaints;
    return false;
  }
};

// The afternoon once, quote after quote.
void BM_StockLogicPerPush(benchmark::State& state) {
  const QList<QByteArray> bodies = pushBodies();
  const auto quotes = bench_data::decodeAll(bodies);
  ShownStock shown;
  size_t next = 0;
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) shown.logic.handleMarket(*quotes[next++]);
  const double perPush = double(timer.nsecsElapsed()) / double(state.iterations());
  QApplication::processEvents();
  const double bare = bareDecodeNanosPerQuote(bodies);
  state.counters["logic_ns_per_push"] = perPush;
  state.counters["bare_decode_ns_per_quote"] = bare;
  state.counters["x_bare_decode"] = perPush / bare;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StockLogicPerPush)->Iterations(kAfternoonQuotes);

// One second of quotes through the event bus, one every millisecond, from
// quote `first` on, and the frames after the last one; answers the UI
// thread's CPU time and the wall time it took.
struct PacedSecond {
  qint64 cpuNanos = 0;
  qint64 wallNanos = 0;
};
PacedSecond paceOneSecond(const std::vector<std::shared_ptr<const HqMsg::YsHqInfo>>& quotes, int first) {
  int sent = 0;
  QTimer pacer;
  pacer.setTimerType(Qt::PreciseTimer);
  pacer.setInterval(1000 / kPushesPerSecond);
  QObject::connect(&pacer, &QTimer::timeout, [&] {
    if (sent < kPushesPerSecond) eventbus().fire(EventMarket{quotes[size_t(first + sent++)]});
  });
  QElapsedTimer wall;
  wall.start();
  const qint64 cpuStart = threadCpuNanos();
  pacer.start();
  while (sent < kPushesPerSecond) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  pacer.stop();
  // The last frame.
  while (wall.elapsed() < 1000 + 2 * 16) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  return {threadCpuNanos() - cpuStart, wall.nsecsElapsed()};
}

// The floor of the page's figure: seconds of the same quotes through the
// bus with no page listening, in UI-thread CPU ms per second.
double floorCpuMsPerSecond(const std::vector<std::shared_ptr<const HqMsg::YsHqInfo>>& quotes, int seconds) {
  qint64 cpuNanos = 0;
  qint64 wallNanos = 0;
  for (int second = 0; second < seconds; ++second) {
    const PacedSecond paced = paceOneSecond(quotes, second * kPushesPerSecond);
    cpuNanos += paced.cpuNanos;
    wallNanos += paced.wallNanos;
  }
  return double(cpuNanos) / double(wallNanos) * 1000;
}

void BM_StockPageAtOneThousandPushesASecond(benchmark::State& state) {
  const auto quotes = bench_data::decodeAll(pushBodies());
  const double floorBefore = floorCpuMsPerSecond(quotes, 3);
  qint64 cpuNanos = 0;
  qint64 wallNanos = 0;
  {
    ShownStock shown;
    shown.logic.onInit();  // hears EventMarket
    PaintCounter counter;
    counter.window = &shown.page;
    counter.chart = shown.page.findChild<QWidget*>(QStringLiteral("stockKLineChart"));
    qApp->installEventFilter(&counter);

    int next = 0;
    const PacedSecond first = paceOneSecond(quotes, next);
    next += kPushesPerSecond;
    state.counters["first_second_ui_cpu_ms"] = double(first.cpuNanos) / double(first.wallNanos) * 1000;
    for (auto _ : state) {
      const int windowBefore = counter.windowRepaints;
      const int chartBefore = counter.chartPaints;
      const PacedSecond second = paceOneSecond(quotes, next);
      next += kPushesPerSecond;
      cpuNanos += second.cpuNanos;
      wallNanos += second.wallNanos;
      const double seconds = double(second.wallNanos) / 1e9;
      state.counters["window_repaints_per_second"] = double(counter.windowRepaints - windowBefore) / seconds;
      state.counters["chart_paints_per_second"] = double(counter.chartPaints - chartBefore) / seconds;
    }
    qApp->removeEventFilter(&counter);
    shown.logic.onClose();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The floor again with the page gone: the average of the two stands for
  // the machine as it was over the page's seconds, between them, where one
  // taken before alone would miss a machine that grew busier or quieter.
  const double floorAfter = floorCpuMsPerSecond(quotes, 3);
  const double floor = (floorBefore + floorAfter) / 2;
  // Mostly the frames' painting, which does not grow with the quote rate.
  const double figure = double(cpuNanos) / double(wallNanos) * 1000;
  state.counters["ui_cpu_ms_per_second"] = figure;
  state.counters["floor_before_ui_cpu_ms_per_second"] = floorBefore;
  state.counters["floor_after_ui_cpu_ms_per_second"] = floorAfter;
  state.counters["floor_ui_cpu_ms_per_second"] = floor;
  state.counters["x_floor"] = figure / floor;
}
BENCHMARK(BM_StockPageAtOneThousandPushesASecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the figure above, measured the same way: the same second of
// quotes through the bus with no page listening, which is the event loop's
// and the bus's own share of the UI thread at this rate.
void BM_PushesAloneAtOneThousandASecond(benchmark::State& state) {
  const auto quotes = bench_data::decodeAll(pushBodies());
  qint64 cpuNanos = 0;
  qint64 wallNanos = 0;
  int next = 0;
  for (auto _ : state) {
    const PacedSecond second = paceOneSecond(quotes, next);
    next += kPushesPerSecond;
    cpuNanos += second.cpuNanos;
    wallNanos += second.wallNanos;
  }
  state.counters["ui_cpu_ms_per_second"] = double(cpuNanos) / double(wallNanos) * 1000;
}
BENCHMARK(BM_PushesAloneAtOneThousandASecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
