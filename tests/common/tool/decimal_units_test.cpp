// Exact decimal units: reading doubles and texts, writing texts, and the
// three operations the price rules build on (to a step, a product on a step,
// whole times), each where binary doubles slip.
#include "common/tool/decimal_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using decimal_units::Rounding;
using decimal_units::fromDouble;
using decimal_units::fromText;

constexpr qint64 kCent = 1000000;  // 0.01

TEST(DecimalUnits, ReadDoublesAndTextsAsTheDecimalsTheyStandFor) {
  EXPECT_EQ(fromDouble(2.97), 297 * kCent);
  EXPECT_EQ(fromDouble(3.00 * 0.99), 297 * kCent);  // 2.9699999999999998 is 2.97
  EXPECT_EQ(fromDouble(-0.001), -100000);
  EXPECT_EQ(fromDouble(0), 0);
  EXPECT_EQ(fromDouble(std::nan("")), std::nullopt);
  EXPECT_EQ(fromDouble(std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(fromDouble(1e11), std::nullopt);

  EXPECT_EQ(fromText(u"2.97"), 297 * kCent);
  EXPECT_EQ(fromText(u" 10 "), 1000 * kCent);
  EXPECT_EQ(fromText(u".5"), 50 * kCent);
  EXPECT_EQ(fromText(u"-0.05"), -5 * kCent);
  EXPECT_EQ(fromText(u"1.123456780"), 112345678);  // a zero beyond 8 decimals is exact
  for (const char16_t* bad : {u"", u".", u"1,000", u"1e3", u"1.2.3", u"abc", u"1.000000001", u"99999999999"})
    EXPECT_EQ(fromText(bad), std::nullopt) << QString::fromUtf16(bad).toStdString();
}

TEST(DecimalUnits, WriteTextsAndCountDecimals) {
  EXPECT_EQ(decimal_units::toText(297 * kCent, 2), QStringLiteral("2.97"));
  EXPECT_EQ(decimal_units::toText(297 * kCent, 3), QStringLiteral("2.970"));
  EXPECT_EQ(decimal_units::toText(*fromText(u"2.475"), 2), QStringLiteral("2.48"));   // a half goes away from zero
  EXPECT_EQ(decimal_units::toText(*fromText(u"-2.475"), 2), QStringLiteral("-2.48"));
  EXPECT_EQ(decimal_units::toText(*fromText(u"0.004"), 2), QStringLiteral("0.00"));
  EXPECT_EQ(decimal_units::toText(5 * kCent, 0), QStringLiteral("0"));
  EXPECT_EQ(decimal_units::toDouble(297 * kCent), 2.97);
  EXPECT_EQ(decimal_units::decimalsOf(297 * kCent), 2);
  EXPECT_EQ(decimal_units::decimalsOf(*fromText(u"10.000")), 0);
  EXPECT_EQ(decimal_units::decimalsOf(*fromText(u"0.005")), 3);
  EXPECT_EQ(decimal_units::place(2), kCent);
}

TEST(DecimalUnits, StepsProductsAndQuotientsAreExact) {
  // Toward either side of a step, and to the nearest.
  const qint64 price = *fromText(u"10.03");
  EXPECT_EQ(decimal_units::toStep(price, 5 * kCent, Rounding::Down), 1000 * kCent);
  EXPECT_EQ(decimal_units::toStep(price, 5 * kCent, Rounding::Up), 1005 * kCent);
  EXPECT_EQ(decimal_units::toStep(price, 5 * kCent, Rounding::HalfAway), 1005 * kCent);
  EXPECT_EQ(decimal_units::toStep(-price, 5 * kCent, Rounding::Down), -1005 * kCent);
  EXPECT_EQ(decimal_units::toStep(1000 * kCent, 5 * kCent, Rounding::Up), 1000 * kCent);  // on the step stays

  // 3.00 x 0.99 cut to the 0.01 step is 2.97 (doubles give 2.96).
  EXPECT_EQ(decimal_units::multiply(300 * kCent, 99 * kCent, kCent, Rounding::Down), 297 * kCent);
  EXPECT_EQ(decimal_units::multiply(250 * kCent, 99 * kCent, kCent, Rounding::HalfAway), 248 * kCent);  // 2.475
  EXPECT_EQ(decimal_units::multiply(250 * kCent, 99 * kCent, kCent, Rounding::Down), 247 * kCent);
  // The product's square units lie far beyond 64 bits on the way.
  EXPECT_EQ(decimal_units::multiply(*fromText(u"90000000"), *fromText(u"1000"), kCent, Rounding::Down),
            fromText(u"90000000000"));

  // 3.50 covers 0.07 x 0.5 exactly 100 times (doubles make it 99.999...).
  EXPECT_EQ(decimal_units::wholeTimes(350 * kCent, 50 * kCent, 7 * kCent), 100);
  EXPECT_EQ(decimal_units::wholeTimes(350 * kCent - 1, 50 * kCent, 7 * kCent), 99);
  EXPECT_EQ(decimal_units::wholeTimes(*fromText(u"5000000"), 1, 1), std::numeric_limits<qint64>::max());
}

}  // namespace
