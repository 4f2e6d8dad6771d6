// Decoding pushed quotes: 10,000 market-data bodies (HqMsgReq carrying a
// YsHqInfo with a five-level book) parsed into one reused message.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>

#include "quote_bodies.h"
#include "services/protobuf/HqMsg.pb.h"

namespace {

using bench_data::quoteBodies;

void BM_DecodeTenThousandQuotes(benchmark::State& state) {
  const QList<QByteArray> bodies = quoteBodies(10000);
  HqMsg::HqMsgReq push;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench_data::decodeEach(push, bodies));
  }
  state.SetItemsProcessed(state.iterations() * bodies.size());
}
BENCHMARK(BM_DecodeTenThousandQuotes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
