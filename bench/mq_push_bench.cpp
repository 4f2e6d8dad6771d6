// Pushed quotes through the market-data socket's receive path: a burst of
// frames in one chunk, cut, decoded and delivered (as one EventMarket per
// turn of the receive path) to nine quote views, which visit every quote;
// per quote, beside the bare decode of the same bodies, and the ratio to it
// ("x_bare_decode") measured in the same run, each reading of the path
// followed by the bare decode of as many quotes. Both are timed in the CPU
// time of the thread that does the work (the path runs on it from the chunk
// to the last listener), so a busy machine's preemptions count in neither.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <string_view>
#include <vector>

#include "counting_new.h"
#include "qt_bench_main.h"
#include "quote_bodies.h"
#include "thread_cpu.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

using bench_data::quoteBodies;

QByteArray burstOf(const QList<QByteArray>& bodies) {
  QByteArray stream;
  for (const QByteArray& body : bodies) stream += *ByteUtils::marketFrame(body);
  return stream;
}

// Receive path: one chunk holding the whole burst, each quote heard by nine
// listeners that compare its contract, as the quote views do. The receive
// path may leave part of a large chunk for a later turn of the loop: each
// round runs the loop's posted work until all quotes are heard.
void BM_PushesThroughReceivePathToNineListeners(benchmark::State& state) {
  const QList<QByteArray> bodies = quoteBodies(static_cast<int>(state.range(0)));
  const QByteArray burst = burstOf(bodies);
  QObject context;
  std::vector<Subscription> subs;
  long long heard = 0;
  // Each compares lengths first, as the views' comparisons of a contract
  // with their own key do.
  constexpr std::string_view kWatched = "600001_XSHG";
  for (int i = 0; i < 9; ++i) {
    subs.push_back(eventbus().on<EventMarket>(&context, [&heard, kWatched](const EventMarket& e) {
      e.forEachQuote([&heard, kWatched](const HqMsg::YsHqInfo& quote) {
        heard += std::string_view(quote.contractno1()) == kWatched ? 2 : 1;
      });
    }));
  }
  MQSocketManager& mq = MQSocketManager::getInstance();
  const long long perBurst = 9LL * bodies.size();
  // The thread's CPU clock is a system call here, about as long as a dozen
  // quotes' path: it is read around a run of bursts of some 10,000 quotes,
  // as the bare decode is, not around each burst.
  const int burstsPerReading = std::max(1, 10000 / int(bodies.size()));
  // The bare decode of the same quotes runs after each reading of the path,
  // so that both meet the machine in the same state however its speed
  // moves during the run.
  HqMsg::HqMsgReq bareMessage;
  std::int64_t pathNanos = 0;
  std::int64_t bareNanos = 0;
  std::size_t allocationsOnPath = 0;
  for (auto _ : state) {
    const std::size_t allocationsBefore = bench_alloc::allocations;
    const std::int64_t start = bench_cpu::threadNanos();
    for (int i = 0; i < burstsPerReading; ++i) {
      const long long expected = heard + perBurst;
      mq.socketOnMessage(burst);
      while (heard < expected) QCoreApplication::sendPostedEvents();
    }
    pathNanos += bench_cpu::threadNanos() - start;
    allocationsOnPath += bench_alloc::allocations - allocationsBefore;
    state.PauseTiming();
    const std::int64_t bareStart = bench_cpu::threadNanos();
    for (int i = 0; i < burstsPerReading; ++i) benchmark::DoNotOptimize(bench_data::decodeEach(bareMessage, bodies));
    bareNanos += bench_cpu::threadNanos() - bareStart;
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(heard);
  const double quotes = double(state.iterations()) * burstsPerReading * double(bodies.size());
  state.SetItemsProcessed(static_cast<std::int64_t>(quotes));  // items = quotes
  const double bare = double(bareNanos) / quotes;
  const double path = double(pathNanos) / quotes;
  state.counters["path_ns_per_quote"] = path;
  state.counters["bare_decode_ns_per_quote"] = bare;
  state.counters["x_bare_decode"] = path / bare;
  state.counters["allocs_per_quote"] = double(allocationsOnPath) / quotes;
}
BENCHMARK(BM_PushesThroughReceivePathToNineListeners)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same bodies decoded bare into one reused message.
void BM_BareDecodeOfTheSameBodies(benchmark::State& state) {
  const QList<QByteArray> bodies = quoteBodies(static_cast<int>(state.range(0)));
  HqMsg::HqMsgReq push;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench_data::decodeEach(push, bodies));
  }
  state.SetItemsProcessed(state.iterations() * bodies.size());
}
BENCHMARK(BM_BareDecodeOfTheSameBodies)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run<QCoreApplication>(argc, argv); }
