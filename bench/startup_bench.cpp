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
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <malloc.h>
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

// Answers every request on 127.0.0.1 with the stock list, from a thread of
// its own: the server's work is not the terminal's, and must not count as
// holding the terminal's UI thread.
class ListServer : public QTcpServer {
 public:
  explicit ListServer(const QByteArray& body) : body_(body) {
    moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(this, [this] { listen(QHostAddress::LocalHost); }, Qt::BlockingQueuedConnection);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answerOnceRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  ~ListServer() override {
    // Its sockets live on its thread and go with it.
    QMetaObject::invokeMethod(this, [this] {
      for (QTcpSocket* socket : findChildren<QTcpSocket*>()) delete socket;
      close();
      moveToThread(QCoreApplication::instance()->thread());
    }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

 private:
  void answerOnceRead(QTcpSocket* socket) {
    QByteArray& seen = seen_[socket];
    seen += socket->readAll();
    const qsizetype headEnd = seen.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QByteArray head = seen.left(headEnd).toLower();
    const qsizetype at = head.indexOf("content-length:");
    const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
    if (seen.size() < headEnd + 4 + length) return;
    seen_.remove(socket);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
    socket->disconnectFromHost();
  }

  QByteArray body_;
  QHash<QTcpSocket*, QByteArray> seen_;
  QThread thread_;
};

// The largest gap between two ticks of a 1 ms timer on the UI thread, in
// wall time and in the thread's own CPU time. The CPU time is the work that
// held the thread; the wall time also counts whatever else the machine ran.
class HoldProbe {
 public:
  HoldProbe() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    since_.start();
    cpuSince_ = bench_cpu::threadNanos();
    timer_.start();
  }
  double longestMs() const { return double(std::max(longest_, since_.elapsed())); }
  double longestCpuMs() const {
    return double(std::max(longestCpu_, bench_cpu::threadNanos() - cpuSince_)) / 1e6;
  }

 private:
  void tick() {
    longest_ = std::max(longest_, since_.restart());
    const std::int64_t cpu = bench_cpu::threadNanos();
    longestCpu_ = std::max(longestCpu_, cpu - cpuSince_);
    cpuSince_ = cpu;
  }

  QTimer timer_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
  std::int64_t cpuSince_ = 0;
  std::int64_t longestCpu_ = 0;
};

template <class Done>
void turnUntil(Done done) {
  while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

struct StartTimes {
  double listMs = 0;
  double doneMs = 0;
  double holdMs = 0;
  double holdCpuMs = 0;
};

// One stock load of the splash, with or without the cache file `cached`.
StartTimes runStart(const ListServer& server, const QByteArray* cached) {
  QFile::remove(FileUtil::cacheFilePath());
  QFile::remove(FileHelpers::logFilePath());
  if (cached) FileUtil::writeCache(FileUtil::cacheFilePath(), *cached);
  ServerEndpoints::current().businessApiBaseUrl = server.baseUrl();
  StartTimes times;
  {
    SplashLogic logic;
    HoldProbe probe;
    QElapsedTimer timer;
    timer.start();
    logic.getStockData();
    turnUntil([&] { return logic.state().stockLoaded; });
    times.listMs = double(timer.nsecsElapsed()) / 1e6;
    // The server's reply is stored once it has been read and logged.
    turnUntil([] { return QFile::exists(FileHelpers::logFilePath()) && ReplyWorker::instance().waitForDone(0); });
    times.doneMs = double(timer.nsecsElapsed()) / 1e6;
    times.holdMs = probe.longestMs();
    times.holdCpuMs = probe.longestCpuMs();
  }
  QApplication::processEvents();
  return times;
}

void reportStarts(benchmark::State& state, const ListServer& server, const QByteArray* cached) {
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
  ListServer server(stockListText(int(state.range(0))));
  reportStarts(state, server, nullptr);
}
BENCHMARK(BM_FirstStart)->Apply(sizes)->Iterations(5);

void BM_StartWithCache(benchmark::State& state) {
  Folders folders;
  const QByteArray& text = stockListText(int(state.range(0)));
  ListServer server(text);
  const QByteArray cached = Json::writeText(*Json::readText<RespStockIndex>(text));
  double firstListMs = 0;
  constexpr int kFirstStarts = 3;
  for (int i = 0; i < kFirstStarts; ++i) firstListMs += runStart(server, nullptr).listMs / kFirstStarts;
  reportStarts(state, server, &cached);
  state.counters["x_first_start"] = state.counters["list_ms"].value / firstListMs;
}
BENCHMARK(BM_StartWithCache)->Apply(sizes)->Iterations(5);

// What a first start keeps on the heap once the list is in and the cache
// written: the heap in use with the splash's maps alive, over the heap in
// use before, per instrument ("heap_bytes_per_stock"; under 1,200 at 80,000).
// "filed_bytes_per_stock" is the floor of that: the bytes of the decoded
// records alone, measured the same way.
std::size_t heapInUse() {
  malloc_trim(0);
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks (the maps' tables, the lists' arrays) are mapped apart.
  return heap.uordblks + heap.hblkhd;
}

void BM_HeapKeptPerStock(benchmark::State& state) {
  Folders folders;
  const QByteArray& text = stockListText(int(state.range(0)));
  ListServer server(text);
  double kept = 0, records = 0;
  for (auto _ : state) {
    QFile::remove(FileUtil::cacheFilePath());
    ServerEndpoints::current().businessApiBaseUrl = server.baseUrl();
    const std::size_t before = heapInUse();
    {
      SplashLogic logic;
      logic.getStockData();
      turnUntil([&] { return logic.state().stockLoaded; });
      turnUntil([] { return QFile::exists(FileHelpers::logFilePath()) && ReplyWorker::instance().waitForDone(0); });
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      kept = double(heapInUse() - before) / double(logic.state().stockListMaps.size());
    }
    QApplication::processEvents();
    const std::size_t bare = heapInUse();
    {
      Json::Result<RespStockIndex> list = Json::readText<RespStockIndex>(text);
      fillSearchTexts(*list);
      records = double(heapInUse() - bare) / double(state.range(0));
    }
  }
  state.counters["heap_bytes_per_stock"] = kept;
  state.counters["filed_bytes_per_stock"] = records;
}
BENCHMARK(BM_HeapKeptPerStock)->Apply(sizes)->Iterations(1);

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

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
