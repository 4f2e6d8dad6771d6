// Money and price texts are built per cell on every quote push, so they must
// stay far below a microsecond per call.
#include <benchmark/benchmark.h>

#include <QString>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "common/tool/td_utils.h"

namespace {

// Times the money and number helpers on varied input, one call per iteration. The pools of 4,096
// values are built on first use from fixed seeds, so a rerun times the same values. Each benchmark
// hands a pool and a lambda to run(), which cycles through the pool and keeps the result from
// being optimized away. The pool is evaluated as an argument, before the timed loop starts, so
// building it stays out of the figures.
constexpr std::size_t kPool = 4096;

// Prices with 2 or 3 decimals, from pennies to a few thousand.
const std::vector<double>& prices() {
  static const std::vector<double> pool = [] {
    std::mt19937_64 rng(7);
    std::vector<double> v;
    for (std::size_t i = 0; i < kPool; ++i) {
      const int places = 2 + static_cast<int>(rng() % 2);
      // Two places give 0.00 to 49999.99 and three give 0.000 to 4999.999: a draw of 1234567
      // becomes 12345.67 or 1234.567.
      v.push_back(static_cast<double>(rng() % 5'000'000) / std::pow(10.0, places));
    }
    return v;
  }();
  return pool;
}

// Amounts as a computation leaves them: quantity x price x rate.
const std::vector<double>& amounts() {
  static const std::vector<double> pool = [] {
    std::mt19937_64 rng(11);
    std::vector<double> v;
    for (std::size_t i = 0; i < kPool; ++i) {
      const double qty = static_cast<double>(100 * (1 + rng() % 5000));
      const double price = static_cast<double>(rng() % 500'000) / 1000.0;
      // About a quarter of the amounts are negative, and the magnitude stays below two billion.
      v.push_back(qty * price * 7.8123 * ((rng() % 4 == 0) ? -1 : 1));
    }
    return v;
  }();
  return pool;
}

// Amount texts as the server sends them.
const std::vector<QString>& amountTexts() {
  static const std::vector<QString> pool = [] {
    std::vector<QString> v;
    // Text i is amount i with three decimals, so the cases that ask for two places still have a
    // digit to drop.
    for (double x : amounts()) v.push_back(QString::fromStdString(decimal::fixed(x, 3)));
    return v;
  }();
  return pool;
}

// Exact decimal ties at 2 places (x.xx5), the hardest case for rounding.
const std::vector<double>& ties() {
  static const std::vector<double> pool = [] {
    std::mt19937_64 rng(13);
    std::vector<double> v;
    // The operators run left to right: a draw of 1234 becomes 12340, then 12345, and the division
    // gives 12.345. Most such values have no exact double, so the helper receives the double
    // nearest to the tie.
    for (std::size_t i = 0; i < kPool; ++i) v.push_back(static_cast<double>(rng() % 10'000'000 * 10 + 5) / 1000.0);
    return v;
  }();
  return pool;
}

template <class T, class F>
void run(benchmark::State& state, const std::vector<T>& pool, F&& f) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(pool[i]));
    // The pool must not be empty, or this remainder would divide by zero.
    i = (i + 1) % pool.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatMoneyText2(benchmark::State& state) {
  run(state, amountTexts(), [](const QString& t) { return AppTool::formatMoney(t, 2); });
}
void BM_FormatMoneyTextAsWritten(benchmark::State& state) {
  run(state, amountTexts(), [](const QString& t) { return AppTool::formatMoney(t); });
}
void BM_FormatMoneyAmount2(benchmark::State& state) {
  run(state, amounts(), [](double x) { return AppTool::formatMoney(x, 2); });
}
void BM_FormatMoneyPrice3(benchmark::State& state) {
  run(state, prices(), [](double x) { return AppTool::formatMoney(x, 3); });
}
void BM_EndResultStr(benchmark::State& state) {
  run(state, amountTexts(), [](const QString& t) { return AppTool::getEndResultStr(t); });
}
void BM_FixedTextPrice2(benchmark::State& state) {
  run(state, prices(), [](double x) { return decimal::fixedText(x, 2); });
}
void BM_FixedPrice2(benchmark::State& state) {
  run(state, prices(), [](double x) { return decimal::fixed(x, 2); });
}
void BM_FixedTies2(benchmark::State& state) {
  run(state, ties(), [](double x) { return decimal::fixed(x, 2); });
}
// Asks for more decimals than the roughly 17 significant digits that identify a double.
void BM_FixedManyDecimals25(benchmark::State& state) {
  run(state, prices(), [](double x) { return decimal::fixed(x, 25); });
}
void BM_DoubleToDouble3(benchmark::State& state) {
  run(state, amounts(), [](double x) { return AppTool::doubleToDouble(x, 3); });
}
void BM_StringToDouble2(benchmark::State& state) {
  run(state, amountTexts(), [](const QString& t) { return AppTool::stringToDouble(t, 2); });
}
void BM_BigNumChange(benchmark::State& state) {
  // Drops the sign of the negative amounts, so this case covers magnitudes only.
  run(state, amounts(), [](double x) { return TdUtils::bigNumChange(std::fabs(x)); });
}
// For comparison only: printf's own (ties-to-even) rounding.
void BM_SnprintfPrice2(benchmark::State& state) {
  run(state, prices(), [](double x) {
    // The longest price, 49999.99, takes 8 characters and the terminator, so nothing is cut off.
    char buf[64];
    return std::snprintf(buf, sizeof buf, "%.2f", x);
  });
}

BENCHMARK(BM_FormatMoneyText2);
BENCHMARK(BM_FormatMoneyTextAsWritten);
BENCHMARK(BM_FormatMoneyAmount2);
BENCHMARK(BM_FormatMoneyPrice3);
BENCHMARK(BM_EndResultStr);
BENCHMARK(BM_FixedTextPrice2);
BENCHMARK(BM_FixedPrice2);
BENCHMARK(BM_FixedTies2);
BENCHMARK(BM_FixedManyDecimals25);
BENCHMARK(BM_DoubleToDouble3);
BENCHMARK(BM_StringToDouble2);
BENCHMARK(BM_BigNumChange);
BENCHMARK(BM_SnprintfPrice2);

}  // namespace

// Defines main(), so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
