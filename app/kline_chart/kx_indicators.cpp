// The indicator passes of KxDataUtil. Every bar is computed by one step from
// the carry of the bar before it, so a whole pass and the update of the last
// bar alone give the same values to the last bit.
#include <algorithm>
#include <cmath>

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

KxDataUtil::Carry KxDataUtil::calculate(QList<KLineInfo>& list) { return stepAll(list, stepBar); }

void KxDataUtil::calculateLast(QList<KLineInfo>& list, const Carry& beforeLast) {
  stepLast(list, beforeLast, stepBar);
}

KxDataUtil::Carry KxDataUtil::calcMinuteRSI(QList<MinuteInfo>& list) { return stepAll(list, stepPoint); }

void KxDataUtil::calcMinuteRSILast(QList<MinuteInfo>& list, const Carry& beforeLast) {
  stepLast(list, beforeLast, stepPoint);
}
