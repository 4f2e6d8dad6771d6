// The whole indicator pass over random bars against a plain restatement of
// the formulas, one bar after another with each window summed afresh, to
// the bit. The pass runs long lists in blocks of several bars side by side;
// the lengths below put block ends and the bars left over after the last
// block at every position.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "kline_chart/kx_chart_data_util.h"

namespace {

// The indicator fields of a bar, in a fixed order.
std::array<double, 14> fieldsOf(const KLineInfo& bar) {
  return {bar.ma5,       bar.ma10,       bar.ma20,      bar.ma30, bar.bollUpper, bar.bollMiddle, bar.bollLower,
          bar.dif,       bar.dea,        bar.macd,      bar.rsi,  bar.k,         bar.d,          bar.j};
}

double finiteOrZero(double value) { return std::isfinite(value) ? value : 0; }

// The formulas as written, bar after bar: the moving averages carry running
// sums (a close added, the one leaving the window taken off first), BOLL's
// squares go into four partial sums by position in the window, and every
// product is divided on its own.
void reference(QList<KLineInfo>& bars) {
  const int periods[4] = {5, 10, 20, 30};
  double sums[4] = {};
  double fast = 0, slow = 0, dea = 0, gain = 0, change = 0, k = 50, d = 50;
  for (int i = 0; i < bars.size(); ++i) {
    KLineInfo& bar = bars[i];
    double ma[4];
    for (int p = 0; p < 4; ++p) {
      const int n = periods[p];
      if (i > n - 1) sums[p] -= bars[i - n].close;
      sums[p] += bar.close;
      ma[p] = i >= n - 1 ? sums[p] / n : 0;
    }
    bar.ma5 = ma[0];
    bar.ma10 = ma[1];
    bar.ma20 = ma[2];
    bar.ma30 = ma[3];

    bar.bollUpper = bar.bollMiddle = bar.bollLower = 0;
    if (i >= 19) {
      double partial[4] = {};
      for (int j = 0; j < 20; ++j) {
        const double distance = bars[i - 19 + j].close - bar.ma20;
        partial[j % 4] += distance * distance;
      }
      const double width = 2 * std::sqrt(((partial[0] + partial[1]) + (partial[2] + partial[3])) / 19);
      bar.bollMiddle = bar.ma20;
      bar.bollUpper = bar.ma20 + width;
      bar.bollLower = bar.ma20 - width;
    }

    if (i == 0) {
      fast = slow = bar.close;
    } else {
      fast = fast * 11 / 13 + bar.close * 2 / 13;
      slow = slow * 25 / 27 + bar.close * 2 / 27;
    }
    bar.dif = fast - slow;
    dea = dea * 8 / 10 + bar.dif * 2 / 10;
    bar.dea = dea;
    bar.macd = (bar.dif - bar.dea) * 2;

    if (i > 0) {
      const double c = bar.close - bars[i - 1].close;
      gain = ((c > 0 ? c : 0) + 23 * gain) / 24;
      change = (std::abs(c) + 23 * change) / 24;
    }
    bar.rsi = i < 23 ? 0 : finiteOrZero(gain / change * 100);

    double high = bar.high, low = bar.low;
    for (int j = std::max(0, i - 13); j < i; ++j) {
      high = std::max(high, bars[j].high);
      low = std::min(low, bars[j].low);
    }
    const double rsv = finiteOrZero(100 * (bar.close - low) / (high - low));
    double jValue = 0;
    if (i > 0) {
      k = (rsv + 2 * k) / 3;
      d = (k + 2 * d) / 3;
      jValue = 3 * k - 2 * d;
    }
    bar.k = i >= 13 ? k : 0;
    bar.d = i >= 15 ? d : 0;
    bar.j = i >= 15 ? jValue : 0;
  }
}

// A random walk with the cases that make the formulas divide 0 by 0: bars
// whose range is nothing, runs of equal closes, prices of 0.
QList<KLineInfo> randomBars(int n, std::mt19937_64& random) {
  std::uniform_real_distribution<double> step(-0.03, 0.03), spread(0, 0.02);
  std::uniform_int_distribution<int> kind(0, 19);
  QList<KLineInfo> bars;
  double close = 50;
  for (int i = 0; i < n; ++i) {
    KLineInfo bar;
    const int k = kind(random);
    if (k != 0) close = std::max(0.01, close * (1 + step(random)));
    bar.close = k == 1 ? 0 : close;
    bar.high = bar.close * (1 + spread(random));
    bar.low = bar.close * (1 - spread(random));
    if (k == 2) bar.high = bar.low = bar.close;
    bars.append(bar);
  }
  return bars;
}

TEST(KxIndicatorsReferenceTest, AWholePassEqualsThePlainFormulasToTheBitAtEveryLength) {
  std::mt19937_64 random(20261215);
  for (int n : {0, 1, 2, 13, 15, 29, 30, 31, 33, 34, 35, 36, 37, 99, 157, 158, 159, 160, 161, 162, 163, 164, 1000}) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(testing::Message() << n << " bars, round " << round);
      QList<KLineInfo> ours = randomBars(n, random);
      QList<KLineInfo> plain = ours;
      KxDataUtil::calculate(ours);
      reference(plain);
      for (int i = 0; i < n; ++i) {
        const std::array<double, 14> a = fieldsOf(ours[i]), b = fieldsOf(plain[i]);
        for (std::size_t f = 0; f < a.size(); ++f) {
          ASSERT_EQ(std::bit_cast<std::uint64_t>(a[f]), std::bit_cast<std::uint64_t>(b[f]))
              << "bar " << i << ", field " << f << ": " << a[f] << " against " << b[f];
        }
      }
    }
  }
}

TEST(KxIndicatorsReferenceTest, TheLastBarMovedByQuotesAfterALongPassEqualsAWholePass) {
  std::mt19937_64 random(7);
  for (int n : {161, 1000}) {
    SCOPED_TRACE(n);
    QList<KLineInfo> moved = randomBars(n, random);
    const KxDataUtil::Carry carry = KxDataUtil::calculate(moved);
    for (double close : {moved.last().close * 1.02, moved.last().close * 0.97}) {
      moved.last().close = close;
      moved.last().high = std::max(moved.last().high, close);
      moved.last().low = std::min(moved.last().low, close);
      KxDataUtil::calculateLast(moved, carry);
      QList<KLineInfo> whole = moved;
      reference(whole);
      EXPECT_EQ(fieldsOf(moved.last()), fieldsOf(whole.last()));
      EXPECT_EQ(fieldsOf(moved[n - 2]), fieldsOf(whole[n - 2]));
    }
  }
}

}  // namespace
