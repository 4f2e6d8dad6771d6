// The start-up work on the stock list at 5,000, 20,000 (today's list) and
// 80,000 instruments.
//
// BM_BareParse/N is the floor: nlohmann's parse of the text alone.
//
// BM_StartupStockList/N is all the work the start-up does with a list, step
// after step on one thread: decoding it into records with their search
// texts, the cache file's text, filing into the process-wide maps, and the
// cache write. "x_bare_parse" is its time over the bare parse of the same
// text, measured beside every round, both in that thread's CPU time; it
// should stay under 2 at 20,000.
//
// BM_FirstStart/N and BM_StartWithCache/N are the splash's stock load itself
// against a local HTTP server that serves the list: the reply worker, the
// event loop and the network included. "list_ms": from the call until the
// list is in the maps (the login may open); "done_ms": until the cache file
// has been written as well. A start with cache delivers the cache file's
// list and stores the server's; "x_first_start" is its list_ms over the
// first start's, measured in the same run (it should not exceed 1).
// "max_ui_hold_ms" is the longest the UI thread went without turning its
// event loop (the largest gap of a 1 ms timer) and "max_ui_hold_cpu_ms" the
// UI thread's own CPU time within that longest gap, which should stay
// within a frame (16 ms) at 80,000. The other lines show the parts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/standard_paths.h"
#include "services/bean/resp_stock_index.h"
#include "utils/common/file_helpers.h"
#include "utils/common/file_util.h"
#include "utils/common/pinyin_helper.h"
#include "utils/common/reply_worker.h"
#include "utils/common/server_endpoints.h"
#include "utils/shared_prefs/shared_prefs.h"

#include "hold_probe.h"
#include "list_server.h"
#include "stock_list_text.h"
#include "thread_cpu.h"
#include "qt_bench_main.h"

namespace {

using bench_data::stockListText;

// The cache file and the start-up log go to a folder of the benchmark's own.
struct Folders {
  QTemporaryDir dir;
  Folders() {
    platform::Get::put<platform::StandardPaths>(std::unique_ptr<platform::StandardPaths>(new platform::FixedStandardPaths(dir.filePath("Documents"), dir.filePath("AppSupport"))));
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-bench-startup"));
  }
  ~Folders() {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-bench-closed"));
    platform::Get::remove<platform::StandardPaths>();
  }
};

void sizes(benchmark::internal::Benchmark* b) {
  for (const int n : bench_data::kListSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}


double threadSeconds(std::int64_t since) { return double(bench_cpu::threadNanos() - since) / 1e9; }

// One bare parse of `text`, the tree's release included as in BM_BareParse,
// in seconds of this thread's CPU time.
double bareParseSeconds(const QByteArray& text) {
  const std::int64_t start = bench_cpu::threadNanos();
  {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    benchmark::DoNotOptimize(json);
  }
  return threadSeconds(start);
}

void BM_BareParse(benchmark::State& state) {
  const QByteArray& text = stockListText(int(state.range(0)));
  for (auto _ : state) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    benchmark::DoNotOptimize(json);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareParse)->Apply(sizes);

// Everything the start-up does with the stock list's text.
void BM_StartupStockList(benchmark::State& state) {
  Folders folders;
  const QByteArray& text = stockListText(int(state.range(0)));
  const QString cachePath = FileUtil::cacheFilePath();
  double work = 0;
  double bare = 0;
  for (auto _ : state) {
    // The floor is measured beside each round, so that both meet the same
    // machine however busy it is meanwhile.
    state.PauseTiming();
    bare += bareParseSeconds(text);
    state.ResumeTiming();
    const std::int64_t start = bench_cpu::threadNanos();
    Json::Result<RespStockIndex> list = Json::readText<RespStockIndex>(text);
    if (!list) state.SkipWithError("stock list not read");
    fillSearchTexts(*list);
    const QByteArray cacheText = stockListCacheText(*list, text.size());
    SplashLogic logic;
    logic.onStockIndex(*list);
    if (!FileUtil::writeCache(cachePath, cacheText)) state.SkipWithError("cache not written");
    work += threadSeconds(start);
    benchmark::DoNotOptimize(logic.state().stockListMaps.size());
  }
  state.counters["x_bare_parse"] = work / bare;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartupStockList)->Apply(sizes);

// Turns the event loop, asleep between events, until `done`. (Given a time,
// processEvents() does not wait for events: the thread would spin and
// compete with the worker for a core.) Every condition below turns true on
// an event of the UI thread, a worker's answer or the end of its job.
template <class Done>
void turnUntil(Done done) {
  while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct StartTimes {
  double listMs = 0;
  double doneMs = 0;
  double holdMs = 0;
  double holdCpuMs = 0;
};

// One stock load of the splash, with or without the cache file `cached`.
StartTimes runStart(const bench_net::ListServer& server, const QByteArray* cached) {
  QFile::remove(FileUtil::cacheFilePath());
  QFile::remove(FileHelpers::logFilePath());
  if (cached) FileUtil::writeCache(FileUtil::cacheFilePath(), *cached);
  ServerEndpoints::current().businessApiBaseUrl = server.baseUrl();
  StartTimes times;
  {
    SplashLogic logic;
    bench_cpu::HoldProbe probe;
    QElapsedTimer timer;
    timer.start();
    logic.getStockData();
    turnUntil([&] { return logic.state().stockLoaded; });
    times.listMs = double(timer.nsecsElapsed()) / 1e6;
    // The server's reply is stored once it has been read and logged.
    turnUntil([] { return QFile::exists(FileHelpers::logFilePath()) && ReplyWorker::instance().idle(); });
    times.doneMs = double(timer.nsecsElapsed()) / 1e6;
    // The heap trim the start asked for belongs to this start: it is watched
    // to its end here, instead of running into the next start's watch.
    turnUntil([] { return !ReplyWorker::instance().freedMemoryPending() && ReplyWorker::instance().idle(); });
    times.holdMs = probe.longestMs();
    times.holdCpuMs = probe.longestCpuMs();
  }
  QApplication::processEvents();
  return times;
}

void reportStarts(benchmark::State& state, const bench_net::ListServer& server, const QByteArray* cached) {
  StartTimes sum;
  double longestHold = 0;
  double longestCpuHold = 0;
  for (auto _ : state) {
    const StartTimes t = runStart(server, cached);
    sum.listMs += t.listMs;
    sum.doneMs += t.doneMs;
    longestHold = std::max(longestHold, t.holdMs);
    longestCpuHold = std::max(longestCpuHold, t.holdCpuMs);
  }
  const double n = double(state.iterations());
  state.counters["list_ms"] = sum.listMs / n;
  state.counters["done_ms"] = sum.doneMs / n;
  state.counters["max_ui_hold_ms"] = longestHold;
  state.counters["max_ui_hold_cpu_ms"] = longestCpuHold;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FirstStart(benchmark::State& state) {
  Folders folders;
  bench_net::ListServer server(stockListText(int(state.range(0))));
  // The terminal has asked for its configuration through the same HTTP
  // client before it asks for the list: the client's first request of the
  // process (its network thread, its plugins) is not the list's.
  runStart(server, nullptr);
  reportStarts(state, server, nullptr);
}
BENCHMARK(BM_FirstStart)->Apply(sizes)->Iterations(5);

void BM_StartWithCache(benchmark::State& state) {
  Folders folders;
  const QByteArray& text = stockListText(int(state.range(0)));
  bench_net::ListServer server(text);
  const QByteArray cached = Json::writeText(*Json::readText<RespStockIndex>(text));
  double firstListMs = 0;
  constexpr int kFirstStarts = 3;
  for (int i = 0; i < kFirstStarts; ++i) firstListMs += runStart(server, nullptr).listMs / kFirstStarts;
  reportStarts(state, server, &cached);
  state.counters["x_first_start"] = state.counters["list_ms"].value / firstListMs;
}
BENCHMARK(BM_StartWithCache)->Apply(sizes)->Iterations(5);

// What the terminal keeps once the sign-in path has filed the stock list:
// the whole process's resident memory (VmRSS), the maps alive and the cache
// written, in a process of its own per list (this program again, started
// with --resident-child), so nothing an earlier case left behind counts.
// The floor is the same path with a list of 60 stocks, in the same run:
// "rss_bytes_per_stock" is the difference over the difference in listed
// stocks (under 1,200 at 80,000). The list is served from this process.
constexpr int kFloorInstruments = 240;  // 60 stocks and the groups' 180 others

struct Resident {
  double kb = 0;
  double listed = 0;
};

Resident residentAfterSignInList(const bench_net::ListServer& server) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--resident-child"), server.baseUrl()});
  if (!child.waitForFinished(120000) || child.exitCode() != 0) return {};
  const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
  if (figures.size() != 2) return {};
  return {figures[0].toDouble(), figures[1].toDouble()};
}

void BM_ResidentPerStock(benchmark::State& state) {
  bench_net::ListServer floorServer(stockListText(kFloorInstruments));
  bench_net::ListServer server(stockListText(int(state.range(0))));
  Resident floor, filed;
  for (auto _ : state) {
    floor = residentAfterSignInList(floorServer);
    filed = residentAfterSignInList(server);
  }
  if (floor.listed == 0 || filed.listed <= floor.listed) {
    state.SkipWithError("the list was not filed");
    return;
  }
  state.counters["floor_rss_mb"] = floor.kb / 1024;
  state.counters["rss_mb"] = filed.kb / 1024;
  state.counters["listed"] = filed.listed;
  state.counters["rss_bytes_per_stock"] = (filed.kb - floor.kb) * 1024 / (filed.listed - floor.listed);
}
BENCHMARK(BM_ResidentPerStock)->Apply(sizes)->Iterations(1);

long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

// The child: the sign-in path's stock load from `baseUrl`, then its
// resident kilobytes and the listed stocks on one line.
int residentChild(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Folders folders;
  ServerEndpoints::current().businessApiBaseUrl = QString::fromLocal8Bit(argv[2]);
  SplashLogic logic;
  logic.getStockData();
  turnUntil([&] { return logic.state().stockLoaded; });
  turnUntil([] { return QFile::exists(FileHelpers::logFilePath()) && ReplyWorker::instance().idle(); });
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // What the path left to the worker once the list was filed, the trim that
  // waits for the UI thread's work included.
  turnUntil([] { return !ReplyWorker::instance().freedMemoryPending(); });
  ReplyWorker::instance().waitForDone(-1);
  std::printf("%ld %lld\n", residentKb(), static_cast<long long>(logic.state().stockListMaps.size()));
  std::fflush(stdout);
  return 0;
}

// The parts: the maps with the search texts, from decoded records ...
void BM_FileIntoMaps(benchmark::State& state) {
  const RespStockIndex list = *Json::readText<RespStockIndex>(stockListText(int(state.range(0))));
  for (auto _ : state) {
    SplashLogic logic;
    logic.onStockIndex(list);
    benchmark::DoNotOptimize(logic.state().stockListMaps.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileIntoMaps)->Apply(sizes);

// ... the search texts alone ...
void BM_SearchPinyin(benchmark::State& state) {
  QStringList names;
  for (int i = 0; i < state.range(0); ++i) names << QString::fromUtf8(bench_data::stockName(i));
  for (auto _ : state) {
    qsizetype total = 0;
    for (const QString& n : names) total += PinyinHelper::searchPinyin(n).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchPinyin)->Apply(sizes);

// ... and the cache file's text and write.
void BM_CacheWrite(benchmark::State& state) {
  Folders folders;
  const QByteArray& text = stockListText(int(state.range(0)));
  const RespStockIndex list = *Json::readText<RespStockIndex>(text);
  for (auto _ : state) {
    if (!FileUtil::writeCache(FileUtil::cacheFilePath(), stockListCacheText(list, text.size()))) {
      state.SkipWithError("cache not written");
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CacheWrite)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--resident-child") == 0) return residentChild(argc, argv);
  return bench_app::run(argc, argv);
}
