// The option forms' arithmetic with the figures the desk's terms give:
// notional units, premiums, exercise incomes by structure, the notional
// rules of each form and the exchange rate that a missing table entry leaves
// unknown rather than one to one.
#include <gtest/gtest.h>

#include "pages/trade/option/option_order/option_figures.h"

namespace {

using namespace OptionFigures;

// Files each value as text under its own name, so a test can also enter an empty or unreadable
// rate. An absent name stays absent, which is a different case from a bad value.
RateMap ratesOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
  RateMap rates;
  for (const auto& [name, value] : entries)
    rates.putIfAbsent(QString::fromLatin1(name), RateInfo{QString::fromLatin1(name), QString::fromLatin1(value)});
  return rates;
}

TEST(OptionFigures, TypedAmountsReadWithoutTheirGrouping) {
  EXPECT_EQ(plain(QStringLiteral("1,000,000")), "1000000");
  EXPECT_EQ(numberOf(QStringLiteral("1,250,000")), 1250000);
  // Text without a number in it, empty or a lone point, reads as 0 and does not fail.
  EXPECT_EQ(numberOf(QString()), 0);
  EXPECT_EQ(numberOf(QStringLiteral(".")), 0);
  // Rounds to the nearest whole number with halves going away from zero, so 99.5 gives 100 and
  // -2.5 gives -3.
  EXPECT_EQ(wholeOf(QStringLiteral("99.5")), 100);
  EXPECT_EQ(wholeOf(QStringLiteral("-2.5")), -3);
  // Typing 1, 0, 0, 0, 0 into a grouping field.
  const struct {
    // 1,0000 is what the field holds just after the fifth key: the comma is taken out and 10000 is
    // grouped afresh. Empty text stays empty and does not turn into 0.
    const char* typed;
    const char* shown;
  } regroups[] = {{"1", "1"}, {"10", "10"}, {"100", "100"}, {"1000", "1,000"}, {"1,0000", "10,000"},
                  {"", ""},   {"2000000.00", "2,000,000"}};
  for (const auto& r : regroups) EXPECT_EQ(regroup(QString::fromLatin1(r.typed)), QString::fromLatin1(r.shown)) << r.typed;
  EXPECT_EQ(grouped(1500000), "1,500,000");
  EXPECT_EQ(money(360000), "360,000.00");
  // An unknown amount shows as dashes, so it can't be mistaken for 0.00.
  EXPECT_EQ(money(std::nullopt), "--");
}

TEST(OptionFigures, AQuotedNotionalCountsInTenThousands) {
  EXPECT_EQ(quoteNotional(QStringLiteral("100")), 1000000);
  EXPECT_EQ(quoteNotional(QStringLiteral("150")), 1500000);
  // The text is rounded to 150 before it is multiplied by 10,000; multiplied first it would give
  // 1,504,000.
  EXPECT_EQ(quoteNotional(QStringLiteral("150.4")), 1500000);
  EXPECT_EQ(quoteNotional(QString()), 0);
}

TEST(OptionFigures, TheRateIsOneWithinACurrencyAndUnknownWhenTheTableLacksIt) {
  // One usable entry, one empty and one that is not a number, so the two bad values can be told
  // from a missing name.
  const RateMap rates = ratesOf({{"RATE_CNY_HKD_STOCK_BUY", "1.0905"}, {"RATE_CNY_CNH_STOCK_SELL", ""},
                                 {"RATE_USD_HKD_STOCK_BUY", "x"}});
  // No HKD to HKD entry exists: a single currency needs no table.
  EXPECT_EQ(exchangeRate("HKD", "HKD", "BUY", rates), 1.0);
  EXPECT_EQ(exchangeRate("CNY", "HKD", "BUY", rates), 1.0905);
  // Only the buy rate is listed, and it is not used in place of the sell rate.
  EXPECT_EQ(exchangeRate("CNY", "HKD", "SELL", rates), std::nullopt);
  EXPECT_EQ(exchangeRate("HKD", "CNH", "BUY", rates), std::nullopt);
  EXPECT_EQ(exchangeRate("CNY", "CNH", "SELL", rates), std::nullopt) << "an empty value";
  EXPECT_EQ(exchangeRate("USD", "HKD", "BUY", rates), std::nullopt) << "a value that is not a number";
}

TEST(OptionFigures, ThePremiumIsTheRateOfTheNotionalInTheAccountCurrency) {
  EXPECT_DOUBLE_EQ(*premium(QStringLiteral("6.5%"), 2000000, 1.0), 130000);
  EXPECT_DOUBLE_EQ(*premium(QStringLiteral("6.5"), 2000000, 1.0), 130000);
  // 5% of 1,000,000 is 50,000, and times 1.0905 that is 54,525.
  EXPECT_DOUBLE_EQ(*premium(QStringLiteral("5%"), 1000000, 1.0905), 54525);
  EXPECT_EQ(premium(QStringLiteral("5%"), 1000000, std::nullopt), std::nullopt);
  // A blank premium rate counts as 0 and gives a premium of 0, whereas an unknown exchange rate
  // gives none.
  EXPECT_EQ(*premium(QString(), 1000000, 1.0), 0);

  // The text keeps at least one decimal and at most two, so a whole amount ends in .0 and
  // 54525.125 rounds up to 54525.13.
  EXPECT_EQ(frozenFeeText(130000), "130000.0");
  EXPECT_EQ(frozenFeeText(54525.125), "54525.13");
  EXPECT_EQ(frozenFeeText(1234.5), "1234.5");
  EXPECT_EQ(frozenFeeText(0), "0.0");
}

TEST(OptionFigures, TheExerciseIncomeFollowsTheStructure) {
  // N 1,000,000, S0 10, K 8, R 1.
  const struct {
    // N over S0 is 100,000 units. 100% at 12 pays (12 - 8) x 100,000 = 400,000. Above S0, 8080
    // pays 20% of N plus 80% of the rise: 200,000 + 0.8 x 2 x 100,000 = 360,000. 9090 pays 100,000
    // + 180,000 = 280,000 in the same way. At 7, below K, the income stops at 0.00 and does not go
    // negative.
    const char* structure;
    double price;
    const char* income;
  } cases[] = {
      {"8080", 7, "0.00"},       {"8080", 9, "100,000.00"}, {"8080", 10, "200,000.00"}, {"8080", 12, "360,000.00"},
      {"9090", 12, "280,000.00"}, {"9090", 7, "0.00"},      {"100%", 7, "0.00"},         {"100%", 9, "100,000.00"},
      {"100%", 12, "400,000.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(exerciseIncome(QString::fromLatin1(c.structure), 1000000, c.price, 10, 8, 1.0),
              QString::fromLatin1(c.income))
        << c.structure << " at " << c.price;
  // The rate turns the income into the account currency.
  EXPECT_EQ(exerciseIncome(QStringLiteral("100%"), 1000000, 12, 10, 8, 1.0815), "432,600.00");
  // Without a notional, a price, an opening price or a rate there is no estimate.
  EXPECT_EQ(exerciseIncome(QStringLiteral("8080"), 0, 12, 10, 8, 1.0), "--");
  // A zero price means nothing was entered. It must not give 0.00, which is a real result for a
  // low price.
  EXPECT_EQ(exerciseIncome(QStringLiteral("8080"), 1000000, 0, 10, 8, 1.0), "--");
  EXPECT_EQ(exerciseIncome(QStringLiteral("8080"), 1000000, 12, 0, 8, 1.0), "--");
  EXPECT_EQ(exerciseIncome(QStringLiteral("8080"), 1000000, 12, 10, 8, std::nullopt), "--");
}

TEST(OptionFigures, AnOpenOrdersNotionalStepsByOneHundredThousandFromAMillion) {
  const double quote = 1500000;
  for (double ok : {1000000.0, 1100000.0, 1500000.0}) EXPECT_TRUE(openNotionalAllowed(ok, quote)) << ok;
  // 950,000 is under the minimum, 1,050,000 is off the step, and 1,600,000 is on the step but
  // above the quote's 1,500,000.
  for (double refused : {950000.0, 1050000.0, 1600000.0, 0.0}) EXPECT_FALSE(openNotionalAllowed(refused, quote)) << refused;
}

TEST(OptionFigures, AnExerciseTakesAllOrAMultipleOfOneHundredThousand) {
  const double total = 1250000;
  // 1,250,000 is no multiple of 100,000 and passes only because it is the whole. The open order's
  // minimum of a million does not apply, so 100,000 is enough.
  for (double ok : {1250000.0, 1200000.0, 100000.0}) EXPECT_TRUE(exerciseNotionalAllowed(ok, total)) << ok;
  for (double refused : {1230000.0, 1300000.0, 0.0}) EXPECT_FALSE(exerciseNotionalAllowed(refused, total)) << refused;
  // All of an odd total is accepted whatever its size.
  EXPECT_TRUE(exerciseNotionalAllowed(1234567, 1234567));
}

TEST(OptionFigures, AnEnquiryAsksForAtLeastAMillionInStepsOfOneHundredThousand) {
  // Amounts are in ten thousands, so the step is 10 and 105 falls between two steps. 99.6 passes
  // because it is rounded to 100 before the checks.
  for (const char* ok : {"100", "110", "1,000", "99.6"}) EXPECT_TRUE(enquiryPrincipalAllowed(QString::fromLatin1(ok))) << ok;
  for (const char* refused : {"105", "99", "", "0", "abc"})
    EXPECT_FALSE(enquiryPrincipalAllowed(QString::fromLatin1(refused))) << refused;
}

}  // namespace
