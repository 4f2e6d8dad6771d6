// The title bar's stock search over stock lists of 20,000 (today's) and
// 80,000 instruments, built as the splash files them (names of the kinds
// listed names have, pinyin search texts, a few indexes and hot plates among
// the stocks). "0" is the widest query (most codes contain it: the list holds
// nearly every stock); "zg" is a typical pinyin query that only the third run
// answers. From the typed key to the list: under 4 ms at 80,000.
//
// The search scans the StockSearchIndex the splash lays out as it files the
// list, slice by slice (BM_LayOutIndex: the whole list at once). "x_bare_walk" is a query's time over the bare walk
// of the map that reads each listed stock's code and nothing else, measured
// in the same run: the floor of any search that visits the records on the
// heap.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include "pages/splash/stock_search_index.h"
#include "services/bean/stock_info.h"
#include "utils/common/pinyin_helper.h"

#include "stock_list_text.h"

namespace {

constexpr int kSizes[] = {bench_data::kInstruments, 80000};

const StockMap& stocks(int size) {
  static QHash<int, StockMap> maps;
  StockMap& m = maps[size];
  if (!m.isEmpty()) return m;
  m.reserve(size);
  const char* markets[] = {"101", "102", "103", "104", "105", "106"};
  for (int i = 0; i < size; ++i) {
    auto stock = std::make_shared<StockInfo>();
    stock->code = QString::number(100000 + i);
    stock->name = QString::fromUtf8(bench_data::stockName(i));
    stock->marketNo = QString::fromLatin1(markets[i % 6]);
    stock->innerCode = stock->code + QLatin1Char('_') + stock->marketNo;
    // One in a hundred is an index or a hot plate.
    stock->kind = i % 100 == 1 ? 2 : i % 100 == 2 ? 3 : 1;
    if (*stock->kind == 1) stock->searchPinyin = PinyinHelper::searchPinyin(stock->name);
    m.putIfAbsent(stock->innerCode, stock);
  }
  return m;
}

// The bare walk: every listed stock's code read once; the best of a few
// rounds, in seconds.
double bareWalkSeconds(const StockMap& map) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    QElapsedTimer timer;
    timer.start();
    qsizetype units = 0;
    for (const auto& entry : map) {
      if (entry.second->kind == 1) units += entry.second->code.size();
    }
    benchmark::DoNotOptimize(units);
    best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
  }
  return best;
}

void search(benchmark::State& state, const QString& text) {
  const StockMap& map = stocks(int(state.range(0)));
  StockSearchIndex index;
  index.cover(map);
  qsizetype found = 0;
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    auto result = index.suggestions(text);
    found = result.size();
    benchmark::DoNotOptimize(result);
  }
  const double perQuery = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
  state.counters["suggestions"] = static_cast<double>(found);
  state.counters["x_bare_walk"] = perQuery / bareWalkSeconds(map);
  state.SetItemsProcessed(state.iterations() * map.size());
}

void sizes(benchmark::internal::Benchmark* b) {
  for (const int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

void BM_StockSuggestionsZero(benchmark::State& state) { search(state, QStringLiteral("0")); }
void BM_StockSuggestionsPinyin(benchmark::State& state) { search(state, QStringLiteral("zg")); }

BENCHMARK(BM_StockSuggestionsZero)->Apply(sizes);
BENCHMARK(BM_StockSuggestionsPinyin)->Apply(sizes);

// Laying out the index, once per search field.
void BM_LayOutIndex(benchmark::State& state) {
  const StockMap& map = stocks(int(state.range(0)));
  for (auto _ : state) {
    StockSearchIndex index;
    index.cover(map);
    benchmark::DoNotOptimize(index);
  }
  state.SetItemsProcessed(state.iterations() * map.size());
}
BENCHMARK(BM_LayOutIndex)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
