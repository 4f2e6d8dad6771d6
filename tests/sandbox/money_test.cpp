// How the sandbox reads the amounts of money requests and does its sums:
// exactly, in cents, refusing what money cannot hold instead of rounding it.
#include <gtest/gtest.h>

#include <limits>

#include "money.h"

namespace {

using namespace sandbox;

// Pins down how amounts are read into whole cents and how cost, proceeds and scaling are rounded.
// Two readers are tried on tables of cases: `readAmount` takes some loose spellings that
// `readPlainAmount` refuses, and both answer with a fault and a number of cents. The sums then
// work on integers, each with a fixed direction of rounding.
TEST(SandboxMoney, AmountsAreReadExactlyOrRefused) {
  struct Case {
    const char* name;
    Json value;
    AmountFault fault;
    Cents cents;
  };
  // The fault depends on what is wrong, not merely on there being something wrong. 100.01 has no
  // exact double and must still give 10001, yet 0.1 + 0.2, which is 0.30000000000000004, has too
  // many digits. The smallest double is positive, so it is refused for its digits and not as zero.
  // An exponent is refused in text but not in a JSON number, where 1e308 is read and found too
  // large.
  const Case cases[] = {
      {"text with two decimals", "100.01", AmountFault::None, 10001},
      {"text with one decimal", "1234.5", AmountFault::None, 123450},
      {"text ending in a point", "1234.", AmountFault::None, 123400},
      {"zeros after two decimals say nothing", "12.3400", AmountFault::None, 1234},
      {"a whole JSON number", 250, AmountFault::None, 25000},
      {"a decimal JSON number as written", 100.01, AmountFault::None, 10001},
      {"0.1 + 0.2 is not 0.3", 0.1 + 0.2, AmountFault::TooManyDigits, 0},
      {"the house's limit", "9999999999.99", AmountFault::None, kMaxAmount},
      {"a cent above the limit", "10000000000.00", AmountFault::TooLarge, 0},
      {"a third decimal in text", "100.005", AmountFault::TooManyDigits, 0},
      {"a third decimal as a number", 100.005, AmountFault::TooManyDigits, 0},
      {"a tenth of a cent", 0.001, AmountFault::TooManyDigits, 0},
      {"half a cent", "0.005", AmountFault::TooManyDigits, 0},
      {"1e308", 1e308, AmountFault::TooLarge, 0},
      {"1e300", 1e300, AmountFault::TooLarge, 0},
      {"the largest whole number", Json(std::numeric_limits<std::int64_t>::max()), AmountFault::TooLarge, 0},
      {"the smallest double", std::numeric_limits<double>::denorm_min(), AmountFault::TooManyDigits, 0},
      {"zero", 0, AmountFault::NotPositive, 0},
      {"zero with decimals", "0.00", AmountFault::NotPositive, 0},
      {"a point alone", ".", AmountFault::Unreadable, 0},
      {"below zero", -5, AmountFault::NotPositive, 0},
      {"below zero in text", "-0.01", AmountFault::NotPositive, 0},
      {"not a number", "12a", AmountFault::Unreadable, 0},
      {"exponent text", "1e3", AmountFault::Unreadable, 0},
      {"a space inside", "1 000", AmountFault::Unreadable, 0},
      // Only a plain decimal is an amount: no groups, no padding, no sign.
      {"thousands groups", "100,000", AmountFault::Unreadable, 0},
      {"groups at the limit", "9,999,999,999.99", AmountFault::Unreadable, 0},
      {"spaces around", " 100 ", AmountFault::Unreadable, 0},
      {"a line break after", "12.5\n", AmountFault::Unreadable, 0},
      {"a plus sign", "+12.5", AmountFault::Unreadable, 0},
      {"empty text", "", AmountFault::Unreadable, 0},
      {"null", nullptr, AmountFault::Unreadable, 0},
      {"a list", Json::array({1}), AmountFault::Unreadable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AmountRead read = readAmount(c.value);
    // Cast to int so that a failure prints plain numbers.
    EXPECT_EQ(int(read.fault), int(c.fault));
    // Checked for refused values too: a fault has to leave the cents at 0, not at a partly read
    // amount.
    EXPECT_EQ(read.cents, c.cents);
  }
}

TEST(SandboxMoney, APlainAmountIsTextInItsUsualFormOrANumber) {
  struct Case {
    Json value;
    AmountFault fault;
    Cents cents;
  };
  // "100." and "00100" show the stricter form: a point needs digits on both sides, and no zero may
  // pad the front. Form comes before sign, so "-1" is readable and merely not positive, while
  // "-.5" is unreadable.
  const Case cases[] = {
      {"100", AmountFault::None, 10000},        {"0.5", AmountFault::None, 50},
      {"1234.56", AmountFault::None, 123456},   {100.5, AmountFault::None, 10050},
      {0.5, AmountFault::None, 50},             {"100.", AmountFault::Unreadable, 0},
      {".5", AmountFault::Unreadable, 0},       {"00100", AmountFault::Unreadable, 0},
      {"00.5", AmountFault::Unreadable, 0},     {"-.5", AmountFault::Unreadable, 0},
      {"0", AmountFault::NotPositive, 0},       {"-1", AmountFault::NotPositive, 0},
      {"100.005", AmountFault::TooManyDigits, 0},
  };
  for (const Case& c : cases) {
    // The dump keeps the quotes around text, which tells "100.5" from the number 100.5.
    SCOPED_TRACE(c.value.dump());
    const AmountRead read = readPlainAmount(c.value);
    EXPECT_EQ(int(read.fault), int(c.fault));
    EXPECT_EQ(read.cents, c.cents);
  }
}

TEST(SandboxMoney, SharesCostUpAndBringDownToTheCent) {
  // 0.123 x 1,005 = 123.615: the buyer pays 123.62, the seller gets 123.61.
  EXPECT_EQ(costUp(123, 1005), 12362);
  // The price is in thousandths and the result in cents: 123 x 1005 = 123615 thousandths, or
  // 12361.5 cents. The half cent goes up for the cost and is dropped for the proceeds. Where the
  // product divides evenly, as in the next pair (15020 x 200 = 3004000), both give the same.
  EXPECT_EQ(proceedsDown(123, 1005), 12361);
  EXPECT_EQ(costUp(15020, 200), 300400);
  EXPECT_EQ(proceedsDown(15020, 200), 300400);
  // Nothing that does not fit is ever a cost.
  EXPECT_FALSE(costUp(std::numeric_limits<qint64>::max(), 100).has_value());
  // A negative price gives no value, just like a product too large to hold; a caller has to test
  // the result before using it.
  EXPECT_FALSE(costUp(-1, 100).has_value());

  // The arguments are value, multiplier and divisor: 6 x 1000 / 1085 = 5.53, cut to 5. Converting
  // rounds down in both directions, so changing money there and back cannot create a cent.
  EXPECT_EQ(scaleDown(6, 1000, 1085), 5);     // 0.06 HKD buy 0.0553 CNH: 0.05
  EXPECT_EQ(scaleDown(5, 1085, 1000), 5);     // 0.05 CNH buy 0.05425 HKD: 0.05
  EXPECT_EQ(scaleHalfUp(500, 3, 1000), 2);    // 0.3 % of 5.00 is 0.015: 0.02
  EXPECT_EQ(scaleHalfUp(499, 3, 1000), 1);    // 0.01497: 0.01
  // Divides evenly, 100000 x 3 / 1000 = 300, so rounding must add nothing.
  EXPECT_EQ(scaleHalfUp(100000, 3, 1000), 300);
}

}  // namespace
