// Cost of a quote push: firing EventMarket to nine quote views and delivering it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "qt_bench_main.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/eventbus_util.h"

namespace {

void BM_FireAndDeliverMarketToNine(benchmark::State& state) {
  EventBus bus;
  long long heard = 0;
  // Declared after the bus, so the subscriptions are destroyed before it.
  std::vector<Subscription> subs;
  QObject context;
  for (int i = 0; i < 9; ++i)
    subs.push_back(bus.on<EventMarket>(&context, [&heard](const EventMarket& e) {
      // Counts a delivery only if its hqInfo is null; the check after the loop relies on this.
      heard += e.hqInfo == nullptr;
    }));
  const auto burst = state.range(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < burst; ++i) bus.fire(EventMarket{});
    // Delivers what is still queued within the timed loop, so the measured time covers the
    // listeners too.
    QCoreApplication::sendPostedEvents();
  }
  benchmark::DoNotOptimize(heard);
  // Nine listeners hear each event: a burst of 100 over 10 iterations must give 9000.
  if (heard != 9 * burst * static_cast<long long>(state.iterations())) state.SkipWithError("events lost");
  state.SetItemsProcessed(state.iterations() * burst);  // items = fired events
}
BENCHMARK(BM_FireAndDeliverMarketToNine)->Arg(1)->Arg(100)->Arg(5000);

void BM_FireWithoutListeners(benchmark::State& state) {
  EventBus bus;
  for (auto _ : state) bus.fire(EventMarket{});
  // Runs after the loop, so its cost is not timed.
  QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_FireWithoutListeners);

}  // namespace

int main(int argc, char** argv) { return bench_app::run<QCoreApplication>(argc, argv); }
