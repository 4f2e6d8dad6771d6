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

#include "services/bean/resp_stock_index.h"
#include "utils/http/base_response.h"

namespace {

constexpr int kInstruments = 20000;

QByteArray instrument(int i, const QByteArray& market, int type) {
  const QByteArray code = QByteArray::number(100000 + i);
  const bool whole = i % 5 == 0;
  QByteArray out;
  out += R"({"id":)" + QByteArray::number(i + 1);
  out += R"(,"name":"样本证券)" + QByteArray::number(i) + '"';
  out += R"(,"code":")" + code + '"';
  out += R"(,"innerCode":")" + code + '_' + market + '"';
  out += R"(,"marketNo":")" + QByteArray::number(101 + i % 6) + '"';
  out += R"(,"type":)" + QByteArray::number(type);
  out += R"(,"lastPrice":)" +
         (whole ? QByteArray::number(10 + i % 90) : QByteArray::number(10 + (i % 9000) / 100.0, 'f', 2));
  out += R"(,"closePrice":)" + QByteArray::number(9 + (i % 9000) / 100.0, 'f', 2);
  out += R"(,"riseNum":)" + QByteArray::number(-1.5 + (i % 300) / 100.0, 'f', 3);
  out += R"(,"risePercent":)" + QByteArray::number(-10 + (i % 2000) / 100.0, 'f', 2);
  out += R"(,"state":1,"modifyTime":)" + QByteArray::number(1700000000000LL + i);
  out += R"(,"tradeState":)" + QByteArray::number(i % 3);
  out += R"(,"stockType":)" + (i % 7 == 0 ? QByteArray("null") : QByteArray::number(1 + i % 6));
  out += '}';
  return out;
}

// Three market groups; in each, most instruments are stocks and a few are
// hot plates, indexes and plates.
const QByteArray& stockListText() {
  static const QByteArray text = [] {
    const struct {
      int id;
      const char* name;
      const char* marketCode;
      const char* suffix;
      int type;
    } groups[] = {{1, "港股", "HK", "XHKG", 1}, {2, "美股", "US", "XNAS", 2}, {3, "沪深", "SH", "XSHG", 3}};
    QByteArray out;
    out.reserve(kInstruments * 300);
    out += R"({"msg":"成功","code":"0","data":[)";
    int next = 0;
    for (int g = 0; g < 3; ++g) {
      const int count = g < 2 ? kInstruments / 3 : kInstruments - next;
      const int stocks = count - 60;
      if (g) out += ',';
      out += R"({"id":)" + QByteArray::number(groups[g].id) + R"(,"name":")" + groups[g].name + R"(","marketCode":")" +
             groups[g].marketCode + '"';
      const char* lists[] = {"stockList", "hotPlateList", "stockIndexList", "plateList"};
      const int sizes[] = {stocks, 20, 20, 20};
      for (int l = 0; l < 4; ++l) {
        out += R"(,")" + QByteArray(lists[l]) + R"(":[)";
        for (int k = 0; k < sizes[l]; ++k) {
          if (k) out += ',';
          out += instrument(next++, groups[g].suffix, groups[g].type);
        }
        out += ']';
      }
      out += '}';
    }
    out += "]}";
    return out;
  }();
  return text;
}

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

// The common reply read of the same body: dominated by copying `data`.
void BM_EnvelopeOnly(benchmark::State& state) {
  const Json::ordered_json json = *Json::parse(stockListText());
  for (auto _ : state) {
    Json::Result<BaseResponse> envelope = BaseResponse::fromJson(json);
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
    Json::Result<BaseResponse> envelope = BaseResponse::fromJson(*json);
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
