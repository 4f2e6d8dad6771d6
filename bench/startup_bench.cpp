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
#include "platform/standard_paths.h"
#include "services/bean/resp_stock_index.h"
#include "utils/common/file_util.h"
#include "utils/common/pinyin_helper.h"

namespace {

constexpr int kInstruments = 20000;

// Names of two to five characters drawn from characters common in listed
// names, several with more than one reading, and some Latin names.
QByteArray name(int i) {
  static const QStringList pool = QString::fromUtf8(
                                      "中国平安银行招商科技股份长城重庆乐视西藏药业电力能源控股集团汽车"
                                      "华夏万科地产宁德时代比亚迪腾讯美团小米东方证券信息网络医疗")
                                      .split(QString(), Qt::SkipEmptyParts);
  if (i % 10 == 9) return "Sample Holdings " + QByteArray::number(i);
  QString text;
  const int length = 2 + i % 4;
  for (int k = 0; k < length; ++k) text += pool[(i * 7 + k * 13 + k * i) % pool.size()];
  return text.toUtf8();
}

QByteArray instrument(int i, const QByteArray& market, int type) {
  const QByteArray code = QByteArray::number(100000 + i);
  QByteArray out;
  out += R"({"id":)" + QByteArray::number(i + 1);
  out += R"(,"name":")" + name(i) + '"';
  out += R"(,"code":")" + code + '"';
  out += R"(,"innerCode":")" + code + '_' + market + '"';
  out += R"(,"marketNo":")" + QByteArray::number(101 + i % 6) + '"';
  out += R"(,"type":)" + QByteArray::number(type);
  out += R"(,"lastPrice":)" + QByteArray::number(10 + (i % 9000) / 100.0, 'f', 2);
  out += R"(,"closePrice":)" + QByteArray::number(9 + (i % 9000) / 100.0, 'f', 2);
  out += R"(,"riseNum":)" + QByteArray::number(-1.5 + (i % 300) / 100.0, 'f', 3);
  out += R"(,"risePercent":)" + QByteArray::number(-10 + (i % 2000) / 100.0, 'f', 2);
  out += R"(,"state":)" + QByteArray(i % 50 == 0 ? "2" : "1");
  out += R"(,"modifyTime":)" + QByteArray::number(1700000000000LL + i);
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

// The cache file goes to a folder of the benchmark's own.
struct Folders {
  QTemporaryDir dir;
  Folders() { platform::StandardPaths::overrideRoots(dir.filePath("Documents"), dir.filePath("AppSupport")); }
  ~Folders() { platform::StandardPaths::overrideRoots({}, {}); }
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
  for (int i = 0; i < kInstruments; ++i) names << QString::fromUtf8(name(i));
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
