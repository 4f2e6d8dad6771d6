// The indicator passes over a fixed series, against values worked out by a
// separate script (a plain re-statement of the formulas, sums taken afresh
// over each window), warm-up bars included.
#include <gtest/gtest.h>

#include <cmath>

#include "kline_chart/kx_chart_data_util.h"

namespace {

// Builds bars by formula, so each run sees the same input. As 7 and 11 share no factor, i * 7 % 11
// takes 11 different values in any 11 bars in a row, which gives rises and falls on top of the
// slow drift. The first five closes are 10, 12.43, 10.79, 13.22 and 12.42; their mean 11.772 is
// the first MA5 in the table below. Changing a constant here invalidates every expected figure
// taken from this series.
QList<KLineInfo> series(int n) {
  QList<KLineInfo> list;
  for (int i = 0; i < n; ++i) {
    KLineInfo bar;
    bar.close = 10 + (i * 7 % 11) * 0.37 - (i % 4) * 0.21 + i * 0.05;
    // High stays at least 0.3 above the close and low at least 0.25 below it, so no bar has a zero
    // range and RSV always has a divisor.
    bar.high = bar.close + 0.3 + (i % 3) * 0.1;
    bar.low = bar.close - 0.25 - (i % 5) * 0.07;
    list.append(bar);
  }
  return list;
}

// One row of expected values; `bar` is the index into the list. Rows are filled by position, so
// the order of the fields must match the columns of the table. A 0 stands for an indicator whose
// window is not yet full.
struct Expected {
  int bar;
  double ma5, ma10, ma20, ma30, upper, middle, lower, dif, dea, macd, rsi, k, d, j;
};

// The rows sit on both sides of the warm-up ends: MA5 starts at bar 4, K at 13, D and J at 15,
// MA20 and the bands at 19, RSI at 23, MA30 at 29. MACD has no warm-up: at bar 1 the averages are
// 10 + 2.43 * 2 / 13 and 10 + 2.43 * 2 / 27, so dif is 0.1938.
TEST(KxIndicatorsTest, EveryPassMatchesTheReferenceIncludingTheWarmUpBars) {
  const Expected table[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0, 0, 0, 0},
      {1, 0, 0, 0, 0, 0, 0, 0, 0.19384615384615422, 0.03876923076923085, 0.3101538461538468, 0, 0, 0, 0},
      {3, 0, 0, 0, 0, 0, 0, 0, 0.41886653017926534, 0.14261515569616462, 0.5525027489662014, 0, 0, 0, 0},
      {4, 11.772, 0, 0, 0, 0, 0, 0, 0.5118139786723557, 0.21645492029140284, 0.5907181167619057, 0, 0, 0, 0},
      {9, 11.906, 11.839, 0, 0, 0, 0, 0, 0.5809945099170992, 0.4297318337036702, 0.3025253524268581, 0, 0, 0, 0},
      {12, 11.728, 11.984, 0, 0, 0, 0, 0, 0.4816829343833309, 0.4424902943170181, 0.07838528013262558, 0, 0, 0, 0},
      {13, 11.884, 11.817, 0, 0, 0, 0, 0, 0.4400335586276203, 0.4419989471791385, -0.003930777103036465, 0,
       55.41267159968214, 0, 0},
      {14, 12.04, 11.973, 0, 0, 0, 0, 0, 0.5962338077235447, 0.4728459192880198, 0.2467757768710499, 0,
       66.85981385334001, 0, 0},
      {15, 12.196, 12.129, 0, 0, 0, 0, 0, 0.5809920221693723, 0.4944751398642903, 0.17303376461016395, 0,
       63.289056230095525, 60.415694144517865, 69.03578040125085},
      {19, 12.174, 12.107, 11.973, 0, 14.464316287046922, 11.973, 9.481683712953076, 0.41154861731171444,
       0.508537557769151, -0.1939778809148731, 0, 49.57146708775009, 57.87392079723681, 32.96655966877664},
      {22, 11.996, 12.336, 12.16, 0, 14.631803092140592, 12.16, 9.688196907859409, 0.32640991409648556,
       0.4732265171701797, -0.2936332061473883, 0, 47.68723493553252, 55.78831165019648, 31.485081506204594},
      {23, 12.152, 12.492, 12.1545, 0, 14.61684355634499, 12.1545, 9.692156443655014, 0.38485920545701546,
       0.4555530548275469, -0.14138769874106283, 53.128991052361904, 55.76689979308727, 55.78117436449341,
       55.73835065027498},
      {29, 13.424, 12.95, 12.5285, 12.298666666666668, 15.249593240051254, 12.5285, 9.807406759948744,
       0.520780277153083, 0.48281253013338377, 0.07593549403939837, 52.05689527248717, 63.09152418179871,
       61.43064392924855, 66.41328468689902},
      {39, 13.692, 13.218, 13.084, 12.758333333333333, 15.7122225332362, 13.084, 10.455777466763795,
       0.46682374657476267, 0.4188638322013747, 0.09591982874677596, 53.21834751572928, 59.21304065625352,
       57.387480257943885, 62.86416145287278},
  };
  QList<KLineInfo> list = series(40);
  KxDataUtil::calculate(list);
  for (const Expected& e : table) {
    const KLineInfo& bar = list[e.bar];
    SCOPED_TRACE(e.bar);
    // Sums added up in another order round differently in the last digits, hence a tolerance here
    // rather than equality.
    constexpr double kTolerance = 1e-9;
    EXPECT_NEAR(bar.ma5, e.ma5, kTolerance);
    EXPECT_NEAR(bar.ma10, e.ma10, kTolerance);
    EXPECT_NEAR(bar.ma20, e.ma20, kTolerance);
    EXPECT_NEAR(bar.ma30, e.ma30, kTolerance);
    EXPECT_NEAR(bar.bollUpper, e.upper, kTolerance);
    EXPECT_NEAR(bar.bollMiddle, e.middle, kTolerance);
    EXPECT_NEAR(bar.bollLower, e.lower, kTolerance);
    EXPECT_NEAR(bar.dif, e.dif, kTolerance);
    EXPECT_NEAR(bar.dea, e.dea, kTolerance);
    EXPECT_NEAR(bar.macd, e.macd, kTolerance);
    EXPECT_NEAR(bar.rsi, e.rsi, kTolerance);
    EXPECT_NEAR(bar.k, e.k, kTolerance);
    EXPECT_NEAR(bar.d, e.d, kTolerance);
    EXPECT_NEAR(bar.j, e.j, kTolerance);
  }
}

TEST(KxIndicatorsTest, FlatAndRisingSeriesGiveTheirLimitValues) {
  // Constant closes: no MACD, RSI 0 (0 / 0), equal bands; every bar's range
  // 0 gives RSV 0, so K and D fall from 50.
  QList<KLineInfo> flat(30);
  for (KLineInfo& bar : flat) bar.close = bar.high = bar.low = 8.5;
  KxDataUtil::calculate(flat);
  for (const KLineInfo& bar : flat) {
    EXPECT_EQ(bar.dif, 0);
    EXPECT_EQ(bar.macd, 0);
    // A NaN left over from the division would fail here too, since it equals nothing.
    EXPECT_EQ(bar.rsi, 0);
  }
  // Bar 19 is the first with 20 closes; with no deviation from their mean, the bands have no
  // width.
  EXPECT_DOUBLE_EQ(flat[19].bollUpper, 8.5);
  EXPECT_DOUBLE_EQ(flat[19].bollLower, 8.5);
  // Bar 0 takes no smoothing step, so bar 13 has had 13, each keeping two thirds of K: about 0.257
  // is left of 50.
  EXPECT_NEAR(flat[13].k, 50.0 * std::pow(2.0 / 3, 13), 1e-12);
  // D smooths K once more and so lags behind it on the way down; at bar 15, the first to show D,
  // it is about six times K.
  EXPECT_GT(flat[15].d, flat[15].k);

  // Every change up: RSI 100 from bar 23 on.
  QList<KLineInfo> rising(30);
  for (int i = 0; i < rising.size(); ++i) rising[i].close = rising[i].high = rising[i].low = 1 + i * 0.5;
  KxDataUtil::calculate(rising);
  // Bar 22 is the last of the warm-up and stays 0 although every change so far was a gain.
  EXPECT_EQ(rising[22].rsi, 0);
  EXPECT_DOUBLE_EQ(rising[23].rsi, 100);
  EXPECT_DOUBLE_EQ(rising[29].rsi, 100);
}

TEST(KxIndicatorsTest, AShortListHasOnlyMacdAndAnEmptyOneNothing) {
  QList<KLineInfo> four = series(4);
  KxDataUtil::calculate(four);
  for (const KLineInfo& bar : four) {
    EXPECT_EQ(bar.ma5 + bar.bollUpper + bar.rsi + bar.k + bar.d + bar.j, 0);
  }
  // Bar 0 seeds both averages with its own close, so bar 1 is the first whose dif can differ from
  // 0.
  EXPECT_NE(four[1].dif, 0);
  QList<KLineInfo> none;
  KxDataUtil::calculate(none);
  // With no bars there is no last bar to update, so the call has to return without reaching for
  // one, even with a default carry.
  KxDataUtil::calculateLast(none, {});
  EXPECT_TRUE(none.isEmpty());
}

TEST(KxIndicatorsTest, UpdatingTheLastBarAloneEqualsAWholePassToTheBit) {
  // The lengths put the last bar at index 0 with no bar before it, at the first change, at the
  // first K, D and RSI, and past every warm-up.
  for (int n : {1, 2, 14, 16, 24, 40}) {
    SCOPED_TRACE(n);
    QList<KLineInfo> incremental = series(n);
    // The same carry serves all three closes below, so it must describe the state before the last
    // bar, not after it.
    const KxDataUtil::Carry carry = KxDataUtil::calculate(incremental);
    const QList<KLineInfo> before = incremental;
    // 7.25 lies below every low of the series and 19.5 above every high. The third close is read
    // before the loop starts, so it is the original one, but the bar's high and low stay widened
    // by the first two.
    for (double close : {7.25, 19.5, incremental.last().close}) {
      incremental.last().close = close;
      incremental.last().high = qMax(incremental.last().high, close);
      incremental.last().low = qMin(incremental.last().low, close);
      KxDataUtil::calculateLast(incremental, carry);
      QList<KLineInfo> whole = incremental;
      KxDataUtil::calculate(whole);
      const KLineInfo& a = incremental.last();
      const KLineInfo& b = whole.last();
      // Compared without a tolerance: the short update must do the same arithmetic in the same
      // order as the whole pass.
      EXPECT_EQ(QList<double>({a.ma5, a.ma10, a.ma20, a.ma30, a.bollUpper, a.bollMiddle, a.bollLower, a.dif, a.dea,
                               a.macd, a.rsi, a.k, a.d, a.j}),
                QList<double>({b.ma5, b.ma10, b.ma20, b.ma30, b.bollUpper, b.bollMiddle, b.bollLower, b.dif, b.dea,
                               b.macd, b.rsi, b.k, b.d, b.j}));
      // The earlier bars keep their values.
      for (int i = 0; i + 1 < n; ++i) EXPECT_EQ(incremental[i].macd, before[i].macd);
    }
  }
}

TEST(KxIndicatorsTest, IntradayRsiSmoothsOverSevenAndUpdatesTheLastPointAlone) {
  const double expected[] = {0, 0, 0, 0, 0, 0, 0, 51.48079194183889, 46.3686612545217,
                             60.328928578952336, 50.067352137536226, 41.777007420500816};
  const QList<KLineInfo> bars = series(12);
  QList<MinuteInfo> points;
  for (const KLineInfo& bar : bars) {
    MinuteInfo point;
    point.price = bar.close;
    points.append(point);
  }
  const KxDataUtil::Carry carry = KxDataUtil::calcMinuteRSI(points);
  for (int i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i].rsi, expected[i], 1e-9) << i;

  points.last().price += 0.8;
  KxDataUtil::calcMinuteRSILast(points, carry);
  QList<MinuteInfo> whole = points;
  KxDataUtil::calcMinuteRSI(whole);
  // Exact equality again, while the point before must keep the value it had.
  EXPECT_EQ(points.last().rsi, whole.last().rsi);
  EXPECT_NEAR(points[10].rsi, expected[10], 1e-9);
}

TEST(KxIndicatorsTest, IntradayRsiStoresZeroUpToPointSixAndTheSmoothingOfSevenChangesFromPointSeven) {
  // Prices rise by 1 at every point but the fourth change, which falls by 2:
  // average gain g and average absolute change a run from point 1 on.
  const double prices[] = {10, 11, 12, 13, 11, 12, 13, 14, 15};
  QList<MinuteInfo> points;
  for (double price : prices) {
    MinuteInfo point;
    point.price = price;
    points.append(point);
  }
  KxDataUtil::calcMinuteRSI(points);
  double g = 0, a = 0;
  // Point 0 has no change; its placeholder keeps smoothed[i] in step with points[i].
  QList<double> smoothed{0};
  for (int i = 1; i < points.size(); ++i) {
    const double c = prices[i] - prices[i - 1];
    g = ((c > 0 ? c : 0) + 6 * g) / 7;
    a = (std::abs(c) + 6 * a) / 7;
    // The first change is 1, so `a` is above 0 from point 1 on and the division is defined.
    smoothed.append(g / a * 100);
  }
  const struct {
    int point;
    bool shown;
  } table[] = {{0, false}, {1, false}, {5, false}, {6, false}, {7, true}, {8, true}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.point);
    // The hidden values are far from 0: the smoothing gives about 70.4 at point 6, stored as 0,
    // and about 76.0 at point 7, stored as it is.
    EXPECT_NEAR(points[row.point].rsi, row.shown ? smoothed[row.point] : 0, 1e-12);
  }
  // Point 6 has a value to hide: the smoothing is under way there.
  EXPECT_GT(smoothed[6], 0);
  EXPECT_GT(points[7].rsi, 0);
}

}  // namespace
