// The indicator passes of KxDataUtil. Every bar is computed by one step from
// the carry of the bar before it, so a whole pass and the update of the last
// bar alone give the same values to the last bit.
//
// A whole pass over a long list runs the bars after the warm-up in blocks
// (steadyBlock below): the same operations on the same operands in the same
// order as stepBar, so the same bits, but over plain arrays, each window
// sum taken for several bars side by side and the running averages in one
// tight loop. Keep the two in step: the tests compare them bit for bit.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "kline_chart/kx_chart_data_util.h"

namespace {

constexpr int kMaPeriods[4] = {5, 10, 20, 30};

// 0 for a value that is no finite number (0 / 0 where nothing moved yet).
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0; }

void movingAverages(KLineInfo* bars, int i, KxDataUtil::Carry& carry) {
  double* fields[4] = {&bars[i].ma5, &bars[i].ma10, &bars[i].ma20, &bars[i].ma30};
  for (int p = 0; p < 4; ++p) {
    const int n = kMaPeriods[p];
    if (i > n - 1) carry.maSums[p] -= bars[i - n].close;
    carry.maSums[p] += bars[i].close;
    *fields[p] = i >= n - 1 ? carry.maSums[p] / n : 0;
  }
}

void boll(KLineInfo* bars, int i) {
  KLineInfo& bar = bars[i];
  if (i < 19) {
    bar.bollUpper = bar.bollMiddle = bar.bollLower = 0;
    return;
  }
  // Four partial sums, so that the additions do not wait on each other.
  const KLineInfo* window = bars + i - 19;
  const double mean = bar.ma20;
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  for (int j = 0; j < 20; j += 4) {
    const double d0 = window[j].close - mean, d1 = window[j + 1].close - mean;
    const double d2 = window[j + 2].close - mean, d3 = window[j + 3].close - mean;
    s0 += d0 * d0;
    s1 += d1 * d1;
    s2 += d2 * d2;
    s3 += d3 * d3;
  }
  const double squares = (s0 + s1) + (s2 + s3);
  const double width = 2 * std::sqrt(squares / 19);
  bar.bollMiddle = bar.ma20;
  bar.bollUpper = bar.ma20 + width;
  bar.bollLower = bar.ma20 - width;
}

void macd(KLineInfo& bar, int i, KxDataUtil::Carry& carry) {
  if (i == 0) {
    carry.fast = carry.slow = bar.close;
    carry.dea = 0;
  } else {
    carry.fast = carry.fast * 11 / 13 + bar.close * 2 / 13;
    carry.slow = carry.slow * 25 / 27 + bar.close * 2 / 27;
  }
  bar.dif = carry.fast - carry.slow;
  carry.dea = carry.dea * 8 / 10 + bar.dif * 2 / 10;
  bar.dea = carry.dea;
  bar.macd = (bar.dif - bar.dea) * 2;
}

// RSI smoothed over `n` changes: the value of point i, 0 before `firstShown`.
// The averages run from point 1 on either way.
double rsi(double change, int i, int n, int firstShown, KxDataUtil::Carry& carry) {
  if (i == 0) {
    carry.rsiGain = carry.rsiChange = 0;
    return 0;
  }
  const double gain = change > 0 ? change : 0;
  carry.rsiGain = (gain + (n - 1) * carry.rsiGain) / n;
  carry.rsiChange = (std::abs(change) + (n - 1) * carry.rsiChange) / n;
  return i < firstShown ? 0 : finiteOrZero(carry.rsiGain / carry.rsiChange * 100);
}

void kdj(KLineInfo* bars, int i, KxDataUtil::Carry& carry) {
  KLineInfo& bar = bars[i];
  // Two running extremes each, so that the comparisons do not wait on each other.
  double h0 = bar.high, h1 = bar.high, l0 = bar.low, l1 = bar.low;
  int j = qMax(0, i - 13);
  for (; j + 1 < i; j += 2) {
    h0 = std::max(h0, bars[j].high);
    h1 = std::max(h1, bars[j + 1].high);
    l0 = std::min(l0, bars[j].low);
    l1 = std::min(l1, bars[j + 1].low);
  }
  if (j < i) {
    h0 = std::max(h0, bars[j].high);
    l0 = std::min(l0, bars[j].low);
  }
  const double h = std::max(h0, h1), l = std::min(l0, l1);
  const double rsv = finiteOrZero(100 * (bar.close - l) / (h - l));
  double jValue = 0;
  if (i == 0) {
    carry.k = carry.d = 50;
  } else {
    carry.k = (rsv + 2 * carry.k) / 3;
    carry.d = (carry.k + 2 * carry.d) / 3;
    jValue = 3 * carry.k - 2 * carry.d;
  }
  bar.k = i >= 13 ? carry.k : 0;
  bar.d = i >= 15 ? carry.d : 0;
  bar.j = i >= 15 ? jValue : 0;
}

// Bar i from the carry of bar i - 1; the carry moves on to bar i. All
// passes run in one walk: their running values are independent chains, so
// each bar costs about as much as its slowest chain.
void stepBar(KLineInfo* bars, int i, KxDataUtil::Carry& carry) {
  movingAverages(bars, i, carry);
  boll(bars, i);
  macd(bars[i], i, carry);
  // Bars 0 to 22 show 0: bar 23 is the first with the smoothing of 23 changes.
  bars[i].rsi = rsi(i == 0 ? 0 : bars[i].close - bars[i - 1].close, i, 24, 23, carry);
  kdj(bars, i, carry);
}

void stepPoint(MinuteInfo* points, int i, KxDataUtil::Carry& carry) {
  // Points 0 to 6 show 0, so the intraday line starts at point 7.
  points[i].rsi = rsi(i == 0 ? 0 : points[i].price - points[i - 1].price, i, 7, 7, carry);
}

// From this bar on every window is full and every value shown, so a bar is
// the same few formulas whatever its position.
constexpr int kSteady = 30;
constexpr int kBlock = 128;
// Closes, highs and lows a block reads before its first bar: the MA30
// window's oldest close and the one before that the MA30 sum gives back.
constexpr int kHistory = 30;

// Four bars side by side: each lane runs one bar's operations, so each lane
// rounds exactly as the scalar code does. (No fused multiply-add: the
// vector code is built for SSE2 and AVX2, neither of which has one.)
constexpr int kLanes = 4;
using Lanes = double __attribute__((vector_size(8 * kLanes)));
using LaneBits = long long __attribute__((vector_size(8 * kLanes)));
// Two running values side by side.
using Two = double __attribute__((vector_size(16)));

// No vector crosses a function boundary (the helpers are always inlined),
// so how one would be passed between functions built for different
// instruction sets never matters.
#pragma GCC diagnostic ignored "-Wpsabi"
[[gnu::always_inline]] inline Lanes lanesAt(const double* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void store(double* p, const Lanes& v) { std::memcpy(p, &v, sizeof v); }
// std::max and std::min, lane by lane: the first operand unless the second
// is greater (smaller).
[[gnu::always_inline]] inline Lanes maxOf(const Lanes& a, const Lanes& b) { return a < b ? b : a; }
[[gnu::always_inline]] inline Lanes minOf(const Lanes& a, const Lanes& b) { return b < a ? b : a; }
// finiteOrZero() lane by lane: x - x is 0 exactly for a finite x.
[[gnu::always_inline]] inline Lanes finiteOrZero(const Lanes& v) { return v - v == 0 ? v : Lanes{}; }

// Bars [from, from + count) of a whole pass, from >= kSteady, count <=
// kBlock and a multiple of kLanes, after the bar before `from` left
// `carry`. Each step mirrors stepBar's arithmetic for a bar of the steady
// part. The running values (sums and averages) go bar after bar, each
// waiting on the one before; everything else runs for several bars side by
// side, in the same loop as those running values where it can, so that it
// fills the time they wait.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void steadyBlock(KLineInfo* bars, int from, int count, KxDataUtil::Carry& carry) {
  // The block's prices with their history, index 0 = bar from - kHistory;
  // and the moving averages' running sums.
  alignas(32) double close[kHistory + kBlock], high[kHistory + kBlock], low[kHistory + kBlock];
  for (int t = 0; t < kHistory; ++t) {
    const KLineInfo& bar = bars[from - kHistory + t];
    close[t] = bar.close;
    high[t] = bar.high;
    low[t] = bar.low;
  }
  const double* c = close + kHistory;  // c[b] is the close of bar from + b
  const double* h = high + kHistory;
  const double* l = low + kHistory;
  alignas(32) double ma[4][kBlock];
  {
    double s5 = carry.maSums[0], s10 = carry.maSums[1], s20 = carry.maSums[2], s30 = carry.maSums[3];
    for (int b = 0; b < count; ++b) {
      const KLineInfo& bar = bars[from + b];
      const double price = bar.close;
      close[kHistory + b] = price;
      high[kHistory + b] = bar.high;
      low[kHistory + b] = bar.low;
      s5 -= c[b - 5];
      s5 += price;
      s10 -= c[b - 10];
      s10 += price;
      s20 -= c[b - 20];
      s20 += price;
      s30 -= c[b - 30];
      s30 += price;
      ma[0][b] = s5;
      ma[1][b] = s10;
      ma[2][b] = s20;
      ma[3][b] = s30;
    }
    carry.maSums[0] = s5;
    carry.maSums[1] = s10;
    carry.maSums[2] = s20;
    carry.maSums[3] = s30;
  }

  // KDJ's RSV (the extremes of each bar's 14 bars in kdj()'s order), what
  // the running averages take in, the averages and BOLL's squares (each
  // bar's 20 closes in four partial sums, as boll()).
  alignas(32) double rsv[kBlock], fastIn[kBlock], slowIn[kBlock], gain[kBlock], change[kBlock], width[kBlock];
  LaneBits magnitude;
  for (int lane = 0; lane < kLanes; ++lane) magnitude[lane] = 0x7FFFFFFFFFFFFFFFll;
  for (int b = 0; b < count; b += kLanes) {
    Lanes h0 = lanesAt(h + b), h1 = h0, l0 = lanesAt(l + b), l1 = l0;
    for (int j = b - 13; j + 1 < b; j += 2) {
      h0 = maxOf(h0, lanesAt(h + j));
      h1 = maxOf(h1, lanesAt(h + j + 1));
      l0 = minOf(l0, lanesAt(l + j));
      l1 = minOf(l1, lanesAt(l + j + 1));
    }
    h0 = maxOf(h0, lanesAt(h + b - 1));
    l0 = minOf(l0, lanesAt(l + b - 1));
    const Lanes hi = maxOf(h0, h1), lo = minOf(l0, l1);
    const Lanes cb = lanesAt(c + b);
    store(rsv + b, finiteOrZero(100 * (cb - lo) / (hi - lo)));
    store(fastIn + b, cb * 2 / 13);
    store(slowIn + b, cb * 2 / 27);
    const Lanes moved = cb - lanesAt(c + b - 1);
    store(gain + b, moved > 0 ? moved : Lanes{});
    store(change + b, Lanes(LaneBits(moved) & magnitude));  // std::abs()

    for (int p = 0; p < 4; ++p) store(ma[p] + b, lanesAt(ma[p] + b) / kMaPeriods[p]);
    const Lanes mean = lanesAt(ma[2] + b);
    const double* window = c + b - 19;
    Lanes q0{}, q1{}, q2{}, q3{};
    for (int j = 0; j < 20; j += 4) {
      const Lanes d0 = lanesAt(window + j) - mean, d1 = lanesAt(window + j + 1) - mean;
      const Lanes d2 = lanesAt(window + j + 2) - mean, d3 = lanesAt(window + j + 3) - mean;
      q0 += d0 * d0;
      q1 += d1 * d1;
      q2 += d2 * d2;
      q3 += d3 * d3;
    }
    store(width + b, ((q0 + q1) + (q2 + q3)) / 19);
  }

  // The running averages, bar after bar; beside them, what waits on none of
  // them goes into the bars, and the next block's bars are fetched.
  const char* next = reinterpret_cast<const char*>(bars + from + count);
  alignas(32) double dif[kBlock], dea[kBlock], rsiGain[kBlock], rsiChange[kBlock], k[kBlock], d[kBlock];
  {
    Two emas = {carry.fast, carry.slow}, averages = {carry.rsiGain, carry.rsiChange};
    const Two emaKeep = {11, 25}, emaDivisor = {13, 27};
    double signal = carry.dea, kv = carry.k, dv = carry.d;
    for (int b = 0; b < count; ++b) {
      emas = emas * emaKeep / emaDivisor + Two{fastIn[b], slowIn[b]};
      const double difference = emas[0] - emas[1];
      signal = signal * 8 / 10 + difference * 2 / 10;
      averages = (Two{gain[b], change[b]} + 23 * averages) / 24;
      kv = (rsv[b] + 2 * kv) / 3;
      dv = (kv + 2 * dv) / 3;
      dif[b] = difference;
      dea[b] = signal;
      rsiGain[b] = averages[0];
      rsiChange[b] = averages[1];
      k[b] = kv;
      d[b] = dv;

      KLineInfo& bar = bars[from + b];
      const double mean = ma[2][b], band = 2 * std::sqrt(width[b]);
      bar.ma5 = ma[0][b];
      bar.ma10 = ma[1][b];
      bar.ma20 = mean;
      bar.ma30 = ma[3][b];
      bar.bollUpper = mean + band;
      bar.bollMiddle = mean;
      bar.bollLower = mean - band;
      const std::size_t ahead = sizeof(KLineInfo) * std::size_t(b);
      __builtin_prefetch(next + ahead, 1);
      __builtin_prefetch(next + ahead + 64, 1);
      __builtin_prefetch(next + ahead + 128, 1);
    }
    carry.fast = emas[0];
    carry.slow = emas[1];
    carry.dea = signal;
    carry.rsiGain = averages[0];
    carry.rsiChange = averages[1];
    carry.k = kv;
    carry.d = dv;
  }

  // MACD, RSI and J side by side, then into the bars with the running values.
  alignas(32) double macd[kBlock], rsi[kBlock], jValue[kBlock];
  for (int b = 0; b < count; b += kLanes) {
    store(macd + b, (lanesAt(dif + b) - lanesAt(dea + b)) * 2);
    store(rsi + b, finiteOrZero(lanesAt(rsiGain + b) / lanesAt(rsiChange + b) * 100));
    store(jValue + b, 3 * lanesAt(k + b) - 2 * lanesAt(d + b));
  }
  for (int b = 0; b < count; ++b) {
    KLineInfo& bar = bars[from + b];
    bar.dif = dif[b];
    bar.dea = dea[b];
    bar.macd = macd[b];
    bar.rsi = rsi[b];
    bar.k = k[b];
    bar.d = d[b];
    bar.j = jValue[b];
  }
}

// Steps every bar, answering the carry before the last one: the warm-up
// bars and the last one by stepBar, the bars between in steady blocks.
KxDataUtil::Carry calculateBars(QList<KLineInfo>& list) {
  KxDataUtil::Carry carry;
  KLineInfo* bars = list.data();
  const int last = int(list.size()) - 1;
  int i = 0;
  for (; i < std::min(kSteady, last); ++i) stepBar(bars, i, carry);
  // Blocks of whole rounds of lanes; the few bars left over by stepBar.
  while (last - i >= kLanes) {
    const int count = std::min(kBlock, (last - i) / kLanes * kLanes);
    steadyBlock(bars, i, count, carry);
    i += count;
  }
  for (; i < last; ++i) stepBar(bars, i, carry);
  KxDataUtil::Carry beforeLast = carry;
  beforeLast.bars = std::max(last, 0);
  if (last >= 0) stepBar(bars, last, carry);
  return beforeLast;
}

// Steps every element, answering the carry before the last one.
template <class T, class Step>
KxDataUtil::Carry stepAll(QList<T>& list, Step step) {
  KxDataUtil::Carry carry;
  T* items = list.data();
  const int last = int(list.size()) - 1;
  for (int i = 0; i < last; ++i) step(items, i, carry);
  KxDataUtil::Carry beforeLast = carry;
  beforeLast.bars = qMax(last, 0);
  if (last >= 0) step(items, last, carry);
  return beforeLast;
}

template <class T, class Step>
void stepLast(QList<T>& list, const KxDataUtil::Carry& beforeLast, Step step) {
  if (list.isEmpty()) return;
  // A carry of another length belongs to another list: compute it all.
  if (beforeLast.bars != list.size() - 1) {
    stepAll(list, step);
    return;
  }
  KxDataUtil::Carry carry = beforeLast;
  step(list.data(), int(list.size()) - 1, carry);
}

}  // namespace

KxDataUtil::Carry KxDataUtil::calculate(QList<KLineInfo>& list) { return calculateBars(list); }

void KxDataUtil::calculateLast(QList<KLineInfo>& list, const Carry& beforeLast) {
  stepLast(list, beforeLast, stepBar);
}

KxDataUtil::Carry KxDataUtil::calcMinuteRSI(QList<MinuteInfo>& list) { return stepAll(list, stepPoint); }

void KxDataUtil::calcMinuteRSILast(QList<MinuteInfo>& list, const Carry& beforeLast) {
  stepLast(list, beforeLast, stepPoint);
}
