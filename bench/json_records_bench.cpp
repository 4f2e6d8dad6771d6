// Cost of the JSON records on the largest reply, the stock list: 20,000
// items of 14 fields. Parse-only is the floor; parse+read should stay well
// under three times it.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "services/bean/json_record.h"
#include "utils/http/base_response.h"

namespace {

// Measures each stage between the text of a large reply and typed records: parsing, reading
// records out of the parsed tree, both together, and writing records back to text. One synthetic
// reply is built on first use and shared by the benchmarks, which fetch it before their timed
// loops. The three record types nest as reply, group and stock, and describe their keys through
// fields(), which serves reading and writing alike. Rates are counted in stocks, so the stages can
// be compared directly.
constexpr int kStocks = 20000;

// Mirrors one item of stockListText(), with the same 14 keys in the same order. A key added here
// has to be added to that text too, or the benchmark no longer reads what it declares.
struct BenchStock {
  qint64 id = 0;
  QString name;
  QString code;
  QString innerCode;
  QString marketNo;
  qint64 type = 0;
  JsonNumber lastPrice;
  JsonNumber closePrice;
  JsonNumber riseNum;
  JsonNumber risePercent;
  qint64 state = 0;
  qint64 modifyTime = 0;
  qint64 tradeState = 0;
  // Optional because every seventh item, starting with the first, sends null here.
  std::optional<qint64> stockType;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("name", name);
    v.text("code", code);
    v.text("innerCode", innerCode, "");
    v.text("marketNo", marketNo, "");
    v.integer("type", type, 0);
    v.number("lastPrice", lastPrice, 0);
    v.number("closePrice", closePrice, 0);
    v.number("riseNum", riseNum, 0);
    v.number("risePercent", risePercent, 0);
    v.integer("state", state, 0);
    v.integer("modifyTime", modifyTime, 0);
    v.integer("tradeState", tradeState, 0);
    v.integer("stockType", stockType);
  }
};

// Only stockList carries items in the synthetic reply; the other three lists arrive as empty
// arrays, so they add next to nothing to the timings.
struct BenchGroup {
  qint64 id = 0;
  QString name;
  QString marketCode;
  QList<BenchStock> stockList;
  QList<BenchStock> hotPlateList;
  QList<BenchStock> stockIndexList;
  QList<BenchStock> plateList;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("name", name);
    v.text("marketCode", marketCode);
    v.list("stockList", stockList);
    v.list("hotPlateList", hotPlateList);
    v.list("stockIndexList", stockIndexList);
    v.list("plateList", plateList);
  }
};

struct BenchStockList {
  QString msg;
  QString code;
  QList<BenchGroup> data;

  template <class V>
  void fields(V& v) {
    v.text("msg", msg);
    v.text("code", code);
    v.list("data", data);
  }
};

// A synthetic reply shaped like the server's: made-up names and codes, prices
// sent sometimes as integers and sometimes with decimals, stockType sometimes
// null.
const QByteArray& stockListText() {
  static const QByteArray text = [] {
    QByteArray out;
    // An item takes about 250 bytes, the Chinese name included, so this reserve spares the loop
    // from growing the buffer and copying it again.
    out.reserve(kStocks * 260);
    out += R"({"msg":"成功","code":"0","data":[{"id":1,"name":"沪深","marketCode":"SH","stockList":[)";
    for (int i = 0; i < kStocks; ++i) {
      if (i) out += ',';
      const QByteArray code = QByteArray::number(600000 + i);
      // Every fifth item sends its last price as a JSON integer, so the reader meets both number
      // forms: item 5 sends 15, item 6 sends 10.06.
      const bool whole = i % 5 == 0;
      out += R"({"id":)" + QByteArray::number(100000 + i);
      out += R"(,"name":"样本股份)" + QByteArray::number(i) + '"';
      out += R"(,"code":")" + code + '"';
      out += R"(,"innerCode":")" + code + R"(_XSHG")";
      out += R"(,"marketNo":"101","type":3)";
      out += R"(,"lastPrice":)" + (whole ? QByteArray::number(10 + i % 90) : QByteArray::number(10 + (i % 9000) / 100.0, 'f', 2));
      out += R"(,"closePrice":)" + QByteArray::number(9 + (i % 9000) / 100.0, 'f', 2);
      // Runs from -1.500 to 1.490 and repeats every 300 items. It is not derived from the two
      // prices above; the reply imitates the shape of the data, not its arithmetic.
      out += R"(,"riseNum":)" + QByteArray::number(-1.5 + (i % 300) / 100.0, 'f', 3);
      out += R"(,"risePercent":)" + QByteArray::number(-10 + (i % 2000) / 100.0, 'f', 2);
      out += R"(,"state":1,"modifyTime":)" + QByteArray::number(1700000000000LL + i);
      // Items that are not null cycle through 1 to 6: item 8 gives 1 + 8 % 6 = 3.
      out += R"(,"tradeState":0,"stockType":)" + (i % 7 == 0 ? QByteArray("null") : QByteArray::number(1 + i % 6));
      out += '}';
    }
    out += R"(],"hotPlateList":[],"stockIndexList":[],"plateList":[]}]})";
    return out;
  }();
  return text;
}

void BM_ParseOnly(benchmark::State& state) {
  const QByteArray& text = stockListText();
  for (auto _ : state) {
    // The tree is created and destroyed inside the iteration, so freeing it is part of the
    // measured time.
    std::optional<Json::ordered_json> json = Json::parse(text);
    benchmark::DoNotOptimize(json);
  }
  state.SetItemsProcessed(state.iterations() * kStocks);
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_ParseAndRead(benchmark::State& state) {
  const QByteArray& text = stockListText();
  for (auto _ : state) {
    Json::Result<BenchStockList> r = Json::readText<BenchStockList>(text);
    // Stops a failed or short read from being reported as a fast one. The test of r comes first
    // because the records may be looked at only when the read succeeded.
    if (!r || r->data[0].stockList.size() != kStocks) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * kStocks);
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseAndRead)->Unit(benchmark::kMillisecond);

void BM_ReadOnly(benchmark::State& state) {
  // Parsed once, ahead of the loop, so the iterations time the reading alone. The dereference
  // relies on the text being valid JSON.
  const Json::ordered_json json = *Json::parse(stockListText());
  for (auto _ : state) {
    Json::Result<BenchStockList> r = Json::read<BenchStockList>(json);
    benchmark::DoNotOptimize(r);
  }
  // No byte rate is set, since the loop starts from the parsed tree and handles no text.
  state.SetItemsProcessed(state.iterations() * kStocks);
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

// The common reply read of the same body: dominated by copying `data`.
void BM_BaseResponseRead(benchmark::State& state) {
  const Json::ordered_json json = *Json::parse(stockListText());
  for (auto _ : state) {
    Json::Result<BaseResponse> r = BaseResponse::fromJson(json);
    benchmark::DoNotOptimize(r);
  }
  // Still counted in stocks, so that the rate lines up with the other benchmarks over the same
  // body.
  state.SetItemsProcessed(state.iterations() * kStocks);
}
BENCHMARK(BM_BaseResponseRead)->Unit(benchmark::kMillisecond);

// The cache file: records back to compact text.
void BM_WriteText(benchmark::State& state) {
  // Read once outside the loop. The dereference below needs this read to have succeeded, the same
  // read that BM_ParseAndRead checks.
  const Json::Result<BenchStockList> records = Json::readText<BenchStockList>(stockListText());
  for (auto _ : state) {
    QByteArray text = Json::writeText(*records);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * kStocks);
}
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
