// Decoding the stock list, the largest reply of the start-up: 20,000
// instruments in market groups (stocks, hot plates, indexes, plates).
// BM_BareParse is the floor: nlohmann's parse of the text alone. Decoding into
// the records (one shared StockInfo per instrument) should stay under three
// times it. The other lines show the steps the stock-list call adds: the
// envelope read of the reply, and the cache file's text both ways.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include "services/api/api_support.h"
#include "services/bean/resp_stock_index.h"
#include "stock_list_text.h"
#include "utils/http/base_response.h"

namespace {

using bench_data::kInstruments;
using bench_data::stockListText;

void BM_BareParse(benchmark::State& state) {
  const QByteArray& text = stockListText();
  for (auto _ : state) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    benchmark::DoNotOptimize(json);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_ParseAndDecode(benchmark::State& state) {
  const QByteArray& text = stockListText();
  for (auto _ : state) {
    Json::Result<RespStockIndex> list = Json::readText<RespStockIndex>(text);
    if (!list || list->data.size() != 3) state.SkipWithError("stock list not read");
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseAndDecode)->Unit(benchmark::kMillisecond);

// The records alone, from an already parsed reply.
void BM_DecodeOnly(benchmark::State& state) {
  const Json::ordered_json json = *Json::parse(stockListText());
  for (auto _ : state) {
    Json::Result<RespStockIndex> list = RespStockIndex::fromJson(json);
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

// The common reply read of the same body as the stock-list call reads it:
// the check that it is an envelope, then its code and message (its `data`
// is left where it is, not copied).
void BM_EnvelopeOnly(benchmark::State& state) {
  const Json::ordered_json json = *Json::parse(stockListText());
  for (auto _ : state) {
    if (api::whyNoEnvelope(json)) state.SkipWithError("no envelope");
    Json::Result<BaseResponse> envelope = envelopeOf(json);
    benchmark::DoNotOptimize(envelope);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_EnvelopeOnly)->Unit(benchmark::kMillisecond);

// What the call does with a reply: parse, envelope read and success test,
// then the records from the whole reply.
void BM_ParseEnvelopeAndDecode(benchmark::State& state) {
  const QByteArray& text = stockListText();
  for (auto _ : state) {
    std::optional<Json::ordered_json> json = Json::parse(text);
    if (!json || api::whyNoEnvelope(*json)) state.SkipWithError("no envelope");
    Json::Result<BaseResponse> envelope = envelopeOf(*json);
    if (!envelope || !isBusinessOK(*envelope)) state.SkipWithError("envelope not read");
    Json::Result<RespStockIndex> list = RespStockIndex::fromJson(*json);
    if (!list) state.SkipWithError("stock list not read");
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_ParseEnvelopeAndDecode)->Unit(benchmark::kMillisecond);

// The cache file's text from the records, and back at the next start.
void BM_CacheWriteText(benchmark::State& state) {
  const Json::Result<RespStockIndex> list = Json::readText<RespStockIndex>(stockListText());
  for (auto _ : state) {
    QString text = respStockIndexToJson(*list);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_CacheWriteText)->Unit(benchmark::kMillisecond);

void BM_CacheReadText(benchmark::State& state) {
  const QString text = respStockIndexToJson(*Json::readText<RespStockIndex>(stockListText()));
  for (auto _ : state) {
    Json::Result<RespStockIndex> list = respStockIndexFromJson(text);
    if (!list) state.SkipWithError("cache not read");
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
}
BENCHMARK(BM_CacheReadText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
