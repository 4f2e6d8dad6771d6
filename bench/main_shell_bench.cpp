// The main shell under a burst of pushed quotes: 10,000 quotes over 200
// subscribed stocks, every quote moving its stock's price, with 50 or 1,000
// positions held (the argument). Every fourth subscribed stock is held
// either way; the further positions of the larger book get no quote, so the
// two runs differ only in the size of the book the quotes work on.
// Per quote: delivery on the bus to the shell, the index-ticker check, the
// option check and the held position's figures; per burst the HKD asset
// recomputation with its rebuild requests, and the views that follow them
// (the ticker row and an asset view), which only mark themselves for the
// next frame.
//
// Reported beside it: the bare decode of the same bodies, and its ratio
// ("x_bare_decode") measured in the same run; and the repaints per burst,
// which coalescing keeps at one per view however many quotes arrive.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QWidget>

#include "held_positions.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_state.h"
#include "platform/get.h"
#include "quote_bodies.h"
#include "services/protobuf/HqMsg.pb.h"
#include "temp_folders.h"
#include "utils/eventbus/eventbus_util.h"
#include "qt_bench_main.h"

namespace {

constexpr int kQuotes = 10000;
constexpr int kStocks = 200;
constexpr int kHeldStride = 4;  // every fourth subscribed stock is held

// A view that repaints on the controller's requests, the way the status
// bar's ticker row and the asset views do: it asks for a repaint and Qt
// paints once per frame.
class CountingView : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

double bareDecodeNanosPerQuote(const QList<QByteArray>& bodies) {
  HqMsg::HqMsgReq push;
  QElapsedTimer timer;
  timer.start();
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) benchmark::DoNotOptimize(bench_data::decodeEach(push, bodies));
  return double(timer.nsecsElapsed()) / (kRounds * double(bodies.size()));
}

void fillShell(MainState& s, int positions) {
  bench_data::addHeldPositions(s, positions, kHeldStride);
  s.hkdUnitAsset = std::make_shared<UnitAssetInfo>();
  s.hkdUnitAsset->realcash = 1e6;
  // Three tickers; the first follows a subscribed stock so that ticker
  // updates are part of the burst.
  for (const char* code : {"600199_XSHG", "399001_XSHE", "000300_XSHG"}) {
    auto index = std::make_shared<StockInfo>();
    index->innerCode = QString::fromLatin1(code);
    s.indexInfos.append(index);
  }
}

void BM_ShellHandlesPushedQuotes(benchmark::State& state) {
  bench_data::TempFolders folders;
  const QList<QByteArray> bodies = bench_data::quoteBodies(kQuotes, kStocks);
  const auto quotes = bench_data::decodeAll(bodies);
  SplashState splash;
  RateInfo rate{QStringLiteral("RATE_CNY_HKD_STOCK_SELL"), QStringLiteral("1.08")};
  splash.rateMaps.putIfAbsent(rate.name, rate);
  MainLogic& logic = platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash));
  fillShell(logic.state(), int(state.range(0)));

  CountingView tickers, assets;
  tickers.resize(400, 30);
  assets.resize(400, 200);
  tickers.show();
  assets.show();
  logic.watch(&tickers, {}, [&] { tickers.update(); });
  logic.watch(&assets, {main_update::kUnitAsset, main_update::kPositionList}, [&] { assets.update(); });
  QApplication::processEvents();

  long long rebuilds = 0;
  QObject::connect(&logic, &platform::Controller::updated, &logic, [&] { ++rebuilds; });
  int paintsBefore = tickers.paints + assets.paints;
  long long bursts = 0;
  qint64 shellNanos = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    for (const auto& quote : quotes) eventbus().fire(EventMarket{quote});
    QCoreApplication::sendPostedEvents();  // delivery to the shell, and its asset recomputation
    shellNanos += timer.nsecsElapsed();
    state.PauseTiming();
    QApplication::processEvents();  // the next frame
    ++bursts;
    state.ResumeTiming();
  }
  const double repaints = double(tickers.paints + assets.paints - paintsBefore) / double(bursts);
  state.SetItemsProcessed(state.iterations() * kQuotes);  // items = quotes
  state.counters["rebuild_requests_per_burst"] = double(rebuilds) / double(bursts);
  state.counters["repaints_per_burst"] = repaints;
  const double bare = bareDecodeNanosPerQuote(bodies);
  const double shell = double(shellNanos) / (double(bursts) * kQuotes);
  state.counters["shell_ns_per_quote"] = shell;
  state.counters["bare_decode_ns_per_quote"] = bare;
  state.counters["x_bare_decode"] = shell / bare;
  platform::Get::reset();
}
BENCHMARK(BM_ShellHandlesPushedQuotes)->ArgName("positions")->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

// The bare decode of the same bodies, for comparison.
void BM_BareDecodeOfTheSameQuotes(benchmark::State& state) {
  const QList<QByteArray> bodies = bench_data::quoteBodies(kQuotes, kStocks);
  HqMsg::HqMsgReq push;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench_data::decodeEach(push, bodies));
  }
  state.SetItemsProcessed(state.iterations() * kQuotes);
}
BENCHMARK(BM_BareDecodeOfTheSameQuotes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
