// The start-up work on the 20,000-instrument stock list: decoding the reply
// into records, filing every instrument into the process-wide maps with its
// pinyin search text, and writing the cache file for the next start.
// BM_BareParse is the floor (nlohmann's parse of the text alone); the whole
// of BM_StartupStockList should stay under five times it and under 300 ms.
// The other lines show the parts.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/standard_paths.h"
#include "services/bean/resp_stock_index.h"
#include "utils/common/file_util.h"
#include "utils/common/pinyin_helper.h"

#include "stock_list_text.h"

namespace {

using bench_data::kInstruments;
using bench_data::stockListText;

// The cache file goes to a folder of the benchmark's own.
struct Folders {
  QTemporaryDir dir;
  Folders() {
    platform::Get::put<platform::StandardPaths>(std::unique_ptr<platform::StandardPaths>(new platform::FixedStandardPaths(dir.filePath("Documents"), dir.filePath("AppSupport"))));
  }
  ~Folders() { platform::Get::remove<platform::StandardPaths>(); }
};

void BM_BareParse(benchmark::State& state) {
  const QByteArray& text = stockListText();
  for (auto _ : state) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    benchmark::DoNotOptimize(json);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

// Everything the start-up does with the stock list's text.
void BM_StartupStockList(benchmark::State& state) {
  Folders folders;
  const QByteArray& text = stockListText();
  for (auto _ : state) {
    Json::Result<RespStockIndex> list = Json::readText<RespStockIndex>(text);
    if (!list) state.SkipWithError("stock list not read");
    SplashLogic logic;
    logic.onStockIndex(*list);
    if (!FileUtil::writeToFile(respStockIndexToJson(*list))) state.SkipWithError("cache not written");
    benchmark::DoNotOptimize(logic.state().stockListMaps.size());
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_StartupStockList)->Unit(benchmark::kMillisecond);

// The parts: the maps with the search texts, from decoded records ...
void BM_FileIntoMaps(benchmark::State& state) {
  const RespStockIndex list = *Json::readText<RespStockIndex>(stockListText());
  for (auto _ : state) {
    SplashLogic logic;
    logic.onStockIndex(list);
    benchmark::DoNotOptimize(logic.state().stockListMaps.size());
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_FileIntoMaps)->Unit(benchmark::kMillisecond);

// ... the search texts alone ...
void BM_SearchPinyin(benchmark::State& state) {
  QStringList names;
  for (int i = 0; i < kInstruments; ++i) names << QString::fromUtf8(bench_data::stockName(i));
  for (auto _ : state) {
    qsizetype total = 0;
    for (const QString& n : names) total += PinyinHelper::searchPinyin(n).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_SearchPinyin)->Unit(benchmark::kMillisecond);

// ... and the cache file's text and write.
void BM_CacheWrite(benchmark::State& state) {
  Folders folders;
  const RespStockIndex list = *Json::readText<RespStockIndex>(stockListText());
  for (auto _ : state) {
    if (!FileUtil::writeToFile(respStockIndexToJson(list))) state.SkipWithError("cache not written");
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_CacheWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
