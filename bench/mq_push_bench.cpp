// Pushed quotes through the market-data socket's receive path: a burst of
// frames in one chunk, cut, decoded and delivered as EventMarket to nine
// quote views, per quote; beside it the bare decode of the same bodies.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <vector>

#include "quote_bodies.h"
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
// listeners that compare its contract, as the quote views do.
void BM_PushesThroughReceivePathToNineListeners(benchmark::State& state) {
  const QList<QByteArray> bodies = quoteBodies(static_cast<int>(state.range(0)));
  const QByteArray burst = burstOf(bodies);
  QObject context;
  std::vector<Subscription> subs;
  long long heard = 0;
  for (int i = 0; i < 9; ++i) {
    subs.push_back(eventbus().on<EventMarket>(&context, [&heard](const EventMarket& e) {
      heard += e.hqInfo->contractno1() == "600001_XSHG" ? 2 : 1;
    }));
  }
  MQSocketManager& mq = MQSocketManager::getInstance();
  for (auto _ : state) {
    mq.socketOnMessage(burst);
    QCoreApplication::sendPostedEvents();
  }
  benchmark::DoNotOptimize(heard);
  if (heard < 9LL * bodies.size() * state.iterations()) state.SkipWithError("quotes lost");
  state.SetItemsProcessed(state.iterations() * bodies.size());  // items = quotes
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

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
