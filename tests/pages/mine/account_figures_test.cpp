// The account overview's figures from the unit assets: the money texts, the
// risk ratio and maintenance margin by their tests in order, the profit
// tones, and the HKD total principal, which is unknown rather than converted
// at 1 when the CNH-to-HKD rate is missing.
#include <gtest/gtest.h>

#include <limits>

#include "common/tool/rate_util.h"
#include "pages/main/test_rates.h"
#include "pages/mine/account/my_account/account_figures.h"

namespace {

using account_figures::Figure;
using account_figures::Tone;

// Shortens the tables below, where a row can write the rates it needs in place.
RateMap ratesOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
  return main_testing::rates(entries);
}

// A figure valued at a rate the house did not give.
const double kUnknownFigure = std::numeric_limits<double>::quiet_NaN();

// Sets just the fields the ratio, the margin and the principal depend on. The order margin, wtbzj,
// is 0 unless a row gives it; tests that need other fields set them afterwards.
UnitAssetInfo asset(double currentCash, double levelnum, double wccash, double riskRate, double wtbzj = 0) {
  UnitAssetInfo a;
  a.currentCash = currentCash;
  a.levelnum = levelnum;
  a.wccash = wccash;
  a.riskRate = riskRate;
  a.wtbzj = wtbzj;
  return a;
}

// The order matters where several conditions hold at once. Without financing (levelnum 0) both
// texts are "--" whatever else is set; then a principal of 0 or less makes the ratio infinite;
// then a margin of 0 makes it "--". Only after these is the ratio itself shown.
TEST(AccountFigures, RiskRatioAndMaintenanceMarginFollowTheirTestsInOrder) {
  struct Case {
    const char* what;
    UnitAssetInfo asset;
    const char* risk;
    const char* margin;
  };
  // The ratio is a fraction shown times 100: 12.345678 gives 1234.57%. The margin is wccash less
  // wtbzj: 12345.5 - 345.5 = 12,000.00. NaN needs a test of its own, because every ordered
  // comparison with it is false and it would slip past a test for 0 or less. An unknown principal
  // spoils the ratio alone, and the margin stays 300.00.
  const Case cases[] = {
      {"no financing: both unknown though the rest has numbers", asset(1000, 0, 300, 0.3), "--", "--"},
      {"principal below 0: infinite", asset(-5, 2, 300, 0.3), "∞", "300.00"},
      {"principal 0: infinite", asset(0, 2, 300, 0.3), "∞", "300.00"},
      {"no margin in use", asset(1000, 2, 0, 0.3), "--", "0.00"},
      {"a ratio within 1e-8 of zero", asset(1000, 2, 300, 0.000000005), "0.00%", "300.00"},
      {"a fraction shown in per cent", asset(1000, 2, 300, 0.1234), "12.34%", "300.00"},
      {"no thousands separators in the ratio", asset(1000, 2, 300, 12.345678), "1234.57%", "300.00"},
      {"the margin less the order margin, grouped", asset(1000, 2, 12345.5, 0.3, 345.5), "30.00%", "12,000.00"},
      {"a principal valued without its rate", asset(kUnknownFigure, 2, 300, kUnknownFigure), "--", "300.00"},
      {"a margin valued without its rate", asset(1000, 2, kUnknownFigure, kUnknownFigure), "--", "--"},
  };
  // Both functions get the same asset, so each row also shows which of the two texts a condition
  // leaves untouched.
  for (const Case& c : cases) {
    EXPECT_EQ(account_figures::riskRatio(c.asset), QString::fromUtf8(c.risk)) << c.what;
    EXPECT_EQ(account_figures::maintainMargin(c.asset), QString::fromUtf8(c.margin)) << c.what;
  }
}

TEST(AccountFigures, ProfitIsRedAndSignedLossIsGreenAndZeroIsPlain) {
  struct Case {
    double value;
    Figure expected;
  };
  // Sign and tone follow the value before it is rounded: 0.004 is shown as +0.00 and still counts
  // as a profit, and -0.004 as -0.00 and a loss. Only an exact 0 has neither sign nor colour.
  const Case cases[] = {
      {1234.5, {QStringLiteral("+1,234.50"), Tone::Profit}},
      {0.004, {QStringLiteral("+0.00"), Tone::Profit}},
      {-0.004, {QStringLiteral("-0.00"), Tone::Loss}},
      {-1234567.891, {QStringLiteral("-1,234,567.89"), Tone::Loss}},
      {0, {QStringLiteral("0.00"), Tone::Normal}},
      // Valued at a rate the house did not give: unknown, in no tone.
      {std::numeric_limits<double>::quiet_NaN(), {QStringLiteral("--"), Tone::Normal}},
  };
  // The comparison covers text and tone together, so a right number in the wrong tone fails as
  // well.
  for (const Case& c : cases) EXPECT_EQ(account_figures::profit(c.value), c.expected) << c.value;
}

TEST(AccountFigures, AMissingCurrencyShowsDashesEverywhere) {
  // A null asset stands for a currency the account has no record of. It must give a full set of
  // cells, with nothing read through the pointer.
  const account_figures::AssetCells none = account_figures::cellsOf(nullptr);
  for (const Figure* f : {&none.currentCash, &none.fycash, &none.riskRate, &none.totalValue, &none.totalValuecy,
                          &none.maintainMargin, &none.totalyk, &none.holdyk, &none.todayyk, &none.netIncome,
                          &none.totalTransfercash})
    EXPECT_EQ(f->text, QStringLiteral("--"));

  // levelnum is 0 here, so the risk ratio stays "--" although the record exists and its other
  // cells have figures.
  UnitAssetInfo hkd = asset(1234567.5, 0, 0, 0);
  hkd.fycash = -20;
  hkd.holdyk = 1234.5;
  const account_figures::AssetCells cells = account_figures::cellsOf(&hkd);
  EXPECT_EQ(cells.currentCash, (Figure{QStringLiteral("1,234,567.50"), Tone::Gold}));
  // A negative fycash keeps its minus but takes no loss tone, whereas holdyk below gets both the
  // plus sign and the profit tone.
  EXPECT_EQ(cells.fycash, (Figure{QStringLiteral("-20.00"), Tone::Normal}));
  EXPECT_EQ(cells.holdyk, (Figure{QStringLiteral("+1,234.50"), Tone::Profit}));
  EXPECT_EQ(cells.riskRate.text, QStringLiteral("--"));
}

// The total is the HKD principal plus the CNH principal at the sell rate: 1000 + 200 x 1.0825 =
// 1,216.50. A rate is needed only when there is a CNH principal to convert.
TEST(AccountFigures, TheTotalPrincipalIsInHkdAndUnknownWithoutTheCnhRate) {
  UnitAssetInfo hkd = asset(1000, 0, 0, 0);
  UnitAssetInfo cnh = asset(200, 0, 0, 0);
  UnitAssetInfo emptyCnh = asset(0, 0, 0, 0);
  UnitAssetInfo unknownHkd = asset(kUnknownFigure, 0, 0, 0);
  UnitAssetInfo unknownCnh = asset(kUnknownFigure, 0, 0, 0);
  // The buy rate differs on purpose: taking it by mistake would give 1,240.00 instead of 1,216.50.
  const RateMap withRate = ratesOf({{"RATE_CNH_HKD_STOCK_SELL", "1.0825"}, {"RATE_CNH_HKD_STOCK_BUY", "1.2"}});
  struct Case {
    const char* what;
    const UnitAssetInfo* hkd;
    const UnitAssetInfo* cnh;
    RateMap rates;
    const char* expected;
  };
  // A missing record counts as 0, but a missing rate makes the whole total unknown, even though
  // the HKD part is known. The CNY entry shows that a rate under a similar key is not taken for
  // the CNH one. Empty, non-numeric and zero rates count as missing too.
  const Case cases[] = {
      {"both currencies at the sell rate", &hkd, &cnh, withRate, "1,216.50 HKD"},
      {"no CNH record: the HKD principal", &hkd, nullptr, RateMap{}, "1,000.00 HKD"},
      {"no HKD record: the CNH part alone", nullptr, &cnh, withRate, "216.50 HKD"},
      {"no records at all", nullptr, nullptr, RateMap{}, "0.00 HKD"},
      {"a CNH principal of 0 needs no rate", &hkd, &emptyCnh, RateMap{}, "1,000.00 HKD"},
      {"the rate missing: unknown, not counted at 1", &hkd, &cnh, ratesOf({{"RATE_CNY_HKD_STOCK_SELL", "1.08"}}),
       "--"},
      {"the rate empty", &hkd, &cnh, ratesOf({{"RATE_CNH_HKD_STOCK_SELL", ""}}), "--"},
      {"the rate not a number", &hkd, &cnh, ratesOf({{"RATE_CNH_HKD_STOCK_SELL", "n/a"}}), "--"},
      {"the rate zero", &hkd, &cnh, ratesOf({{"RATE_CNH_HKD_STOCK_SELL", "0"}}), "--"},
      {"an HKD principal valued without its rate", &unknownHkd, &cnh, withRate, "--"},
      {"a CNH principal valued without its rate", &hkd, &unknownCnh, withRate, "--"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(account_figures::totalPrincipalText(c.hkd, c.cnh, c.rates), QString::fromUtf8(c.expected)) << c.what;
}

// A rate that cannot be used comes back as no value instead of 0 or 1, so the caller has to decide
// what to show without it.
TEST(RateValue, IsAPositiveNumberTheTableHolds) {
  const RateMap rates = ratesOf({{"RATE_CNH_HKD_STOCK_SELL", "1.0825"}, {"RATE_USD_HKD_STOCK_SELL", ""}});
  // The currencies and the side make up the key, here RATE_CNH_HKD_STOCK_SELL, in that order.
  EXPECT_EQ(getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL"), rates), 1.0825);
  // This key is in the table with an empty text, and the next one is not there at all. Both give
  // the same answer.
  EXPECT_EQ(rateValue(rates, QStringLiteral("RATE_USD_HKD_STOCK_SELL")), std::nullopt);
  EXPECT_EQ(rateValue(rates, QStringLiteral("RATE_USD_HKD_STOCK_BUY")), std::nullopt);
}

}  // namespace
