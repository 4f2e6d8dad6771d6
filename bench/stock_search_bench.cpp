// The title bar's stock search over a 20,000-instrument stock list, built as
// the splash files it (names of the kinds listed names have, pinyin search
// texts, a few indexes and hot plates among the stocks). "0" is the widest
// query (most codes contain it: the list holds nearly every stock); "zg" is
// a typical pinyin query that only the third run answers. Both should stay
// well under a frame (16 ms), since the list is recomputed on each key.
#include <benchmark/benchmark.h>

#include <QString>

#include "pages/main/widget/stock_search.h"
#include "services/bean/stock_info.h"
#include "utils/common/pinyin_helper.h"

#include "stock_list_text.h"

namespace {

const StockMap& stocks() {
  static const StockMap map = [] {
    StockMap m;
    m.reserve(bench_data::kInstruments);
    const char* markets[] = {"101", "102", "103", "104", "105", "106"};
    for (int i = 0; i < bench_data::kInstruments; ++i) {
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
  }();
  return map;
}

void search(benchmark::State& state, const QString& text) {
  const StockMap& map = stocks();
  qsizetype found = 0;
  for (auto _ : state) {
    auto result = stockSuggestions(map, text);
    found = result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["suggestions"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * map.size());
}

void BM_StockSuggestionsZero(benchmark::State& state) { search(state, QStringLiteral("0")); }
void BM_StockSuggestionsPinyin(benchmark::State& state) { search(state, QStringLiteral("zg")); }

BENCHMARK(BM_StockSuggestionsZero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockSuggestionsPinyin)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
