// The chart indicators over 100,000 bars: MA5/10/20/30, BOLL(20, 2),
// MACD(12, 26, 9), RSI(24) and KDJ(14), the whole set in one call, beside
//  - one bare pass that only sums the closes of the same bars (the floor),
//  - TA-Lib computing the same set (SMA x 4, BBANDS, MACD, RSI, STOCH) over
//    plain arrays of the same prices, and
//  - the npm package technicalindicators computing it under node,
// all measured in the same run; and the update of the last bar alone, as a
// pushed quote does it. The peers are there when built with
// -DHCWT_INDICATOR_PEERS=ON (scripts/bench-indicators).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kline_chart/kx_chart_data_util.h"

#ifdef HCWT_INDICATOR_PEERS
#include <ta_libc.h>
#endif

namespace {

constexpr int kBars = 100000;

// A deterministic random walk with its highs and lows.
const QList<KLineInfo>& bars() {
  static const QList<KLineInfo> list = [] {
    QList<KLineInfo> out;
    out.reserve(kBars);
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    double close = 100;
    for (int i = 0; i < kBars; ++i) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      const double step = double(state % 2001) / 1000.0 - 1.0;  // -1 .. 1
      close = std::max(1.0, close * (1 + step * 0.01));
      KLineInfo bar;
      bar.close = close;
      bar.open = close * (1 - step * 0.002);
      bar.high = std::max(bar.open, close) * 1.003;
      bar.low = std::min(bar.open, close) * 0.997;
      bar.volume = 1000 + qint64(state % 5000);
      out.append(bar);
    }
    return out;
  }();
  return list;
}

// The fastest of `rounds` runs of `work`, in nanoseconds.
template <class Work>
double fastest(int rounds, Work work) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    QElapsedTimer timer;
    timer.start();
    work();
    best = std::min(best, double(timer.nsecsElapsed()));
  }
  return best;
}

double ours() {
  QList<KLineInfo> list = bars();
  list.detach();
  return fastest(15, [&] {
    KxDataUtil::calculate(list);
    benchmark::DoNotOptimize(list.last().j);
  });
}

double barePass() {
  const QList<KLineInfo>& list = bars();
  return fastest(15, [&] {
    double sum = 0;
    for (const KLineInfo& bar : list) sum += bar.close;
    benchmark::DoNotOptimize(sum);
  });
}

double lastBarUpdate() {
  QList<KLineInfo> list = bars();
  const KxDataUtil::Carry carry = KxDataUtil::calculate(list);
  constexpr int kUpdates = 100000;
  return fastest(5, [&] {
    for (int i = 0; i < kUpdates; ++i) {
      list.last().close += (i % 2 == 0 ? 0.01 : -0.01);
      KxDataUtil::calculateLast(list, carry);
    }
    benchmark::DoNotOptimize(list.last().k);
  }) / kUpdates;
}

#ifdef HCWT_INDICATOR_PEERS
struct Arrays {
  std::vector<double> close, high, low;
};

const Arrays& arrays() {
  static const Arrays a = [] {
    Arrays out;
    for (const KLineInfo& bar : bars()) {
      out.close.push_back(bar.close);
      out.high.push_back(bar.high);
      out.low.push_back(bar.low);
    }
    return out;
  }();
  return a;
}

double taLib() {
  const Arrays& in = arrays();
  std::vector<double> a(kBars), b(kBars), c(kBars);
  int begin = 0, count = 0;
  const int last = kBars - 1;
  return fastest(15, [&] {
    for (int period : {5, 10, 20, 30}) TA_SMA(0, last, in.close.data(), period, &begin, &count, a.data());
    TA_BBANDS(0, last, in.close.data(), 20, 2, 2, TA_MAType_SMA, &begin, &count, a.data(), b.data(), c.data());
    TA_MACD(0, last, in.close.data(), 12, 26, 9, &begin, &count, a.data(), b.data(), c.data());
    TA_RSI(0, last, in.close.data(), 24, &begin, &count, a.data());
    TA_STOCH(0, last, in.high.data(), in.low.data(), in.close.data(), 14, 3, TA_MAType_SMA, 3, TA_MAType_SMA,
             &begin, &count, a.data(), b.data());
    benchmark::DoNotOptimize(a.data());
  });
}

// technicalindicators under node; 0 when node could not run it.
double technicalIndicators() {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("bars.json")));
  if (!file.open(QIODevice::WriteOnly)) return 0;
  const Arrays& in = arrays();
  auto write = [&](const char* name, const std::vector<double>& values, bool last) {
    file.write(QByteArray("\"") + name + "\":[");
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) file.write(",");
      file.write(QByteArray::number(values[i], 'g', 17));
    }
    file.write(last ? "]" : "],");
  };
  file.write("{");
  write("close", in.close, false);
  write("high", in.high, false);
  write("low", in.low, true);
  file.write("}");
  file.close();
  QProcess node;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("NODE_PATH"), QStringLiteral(HCWT_PEERS_DIR "/node_modules"));
  node.setProcessEnvironment(env);
  node.start(QStringLiteral(HCWT_NODE), {QStringLiteral(HCWT_TI_SCRIPT), file.fileName(), QStringLiteral("5")});
  if (!node.waitForFinished(600000) || node.exitCode() != 0) return 0;
  return node.readAllStandardOutput().trimmed().toDouble();
}
#endif

void BM_IndicatorSetOver100kBars(benchmark::State& state) {
  double oursNs = 0, bareNs = 0;
  for (auto _ : state) {
    oursNs = ours();
    bareNs = barePass();
  }
  state.counters["ours_ms"] = oursNs / 1e6;
  state.counters["bare_pass_ms"] = bareNs / 1e6;
  state.counters["x_bare_pass"] = oursNs / bareNs;
  state.counters["last_bar_update_ns"] = lastBarUpdate();
#ifdef HCWT_INDICATOR_PEERS
  const double taLibNs = taLib();
  state.counters["talib_ms"] = taLibNs / 1e6;
  state.counters["x_talib"] = oursNs / taLibNs;
  const double tiNs = technicalIndicators();
  if (tiNs > 0) {
    state.counters["technicalindicators_ms"] = tiNs / 1e6;
    state.counters["technicalindicators_over_ours"] = tiNs / oursNs;
  } else {
    state.SkipWithError("technicalindicators did not run under node");
  }
#endif
}
BENCHMARK(BM_IndicatorSetOver100kBars)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
