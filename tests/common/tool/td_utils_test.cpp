/*
 * Checks the TdUtils helpers against tables of inputs and expected texts: amounts shortened or
 * grouped, values at two places, an e-mail check and MD5 digests. Each case is a direct static
 * call compared with a literal, so the tests share no state and can run in any order. The tables
 * sit close to the limits, where rounding and strict comparisons decide the result.
 */
#include "common/tool/td_utils.h"

#include <gtest/gtest.h>

#include <cmath>


namespace {

// Exactly 100000 stays grouped, while 100001 is divided by 10000 and shown as 10.00万. In the same
// way 100000000 still counts in 万, and one more switches to 亿. Negative amounts are grouped
// whatever their size.
TEST(TdUtils, BigNumbersAbbreviateStrictlyAboveTheThresholds) {
  const std::pair<double, const char*> cases[] = {
      {100000000, "10000.00万"},
      {100000001, "1.00亿"},
      {123456789012.0, "1234.57亿"},
      {100000, "100,000.00"},
      {100001, "10.00万"},
      {150000, "15.00万"},
      {99999.6, "99,999.60"},
      {1234.567, "1,234.57"},
      {0, "0.00"},
      {-500000000, "-500,000,000.00"},
      {-123456.785, "-123,456.79"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(TdUtils::bigNumChange(value), QString::fromUtf8(text)) << value;
  }
}

TEST(TdUtils, BigNumbersWithoutDecimalsInTheLastCase) {
  // Halves round away from zero, so 2.5 gives 3. The threshold looks at the value before rounding:
  // 99999.6 is below it and is then rounded to 100,000. Shortened values keep their two decimals.
  const std::pair<double, const char*> cases[] = {
      {99999.6, "100,000"}, {100000, "100,000"},       {12345, "12,345"},
      {2.5, "3"},           {100000001, "1.00亿"},     {250000, "25.00万"},
      {-2500000, "-2,500,000"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(TdUtils::bigNumChangeNoZero(value), QString::fromUtf8(text)) << value;
  }
  EXPECT_EQ(TdUtils::bigNumChange(std::nan("")), "--");
  EXPECT_EQ(TdUtils::bigNumChangeNoZero(INFINITY), "--");
}

TEST(TdUtils, StringByValue) {
  EXPECT_EQ(TdUtils::stringByValueDouble(std::nullopt), "");
  EXPECT_EQ(TdUtils::stringByValueDouble(1.125), "1.13");
  EXPECT_EQ(TdUtils::stringByValueDouble(1234567.0), "1234567.00");
  // 1.125 is exact in binary and rounds up to 1.13, but the double nearest to 1.005 lies just
  // below it, hence 1.00.
  EXPECT_EQ(TdUtils::stringByValueString(QStringLiteral("1.005")), "1.00");
  EXPECT_EQ(TdUtils::stringByValueString(QStringLiteral("-7")), "-7.00");
  EXPECT_EQ(TdUtils::stringByValueString(QStringLiteral("")), "");
  EXPECT_EQ(TdUtils::stringByValueString(QStringLiteral("abc")), "");
  // A grouping comma makes the text unreadable as a number, which gives an empty result just like
  // letters do.
  EXPECT_EQ(TdUtils::stringByValueString(QStringLiteral("1,234")), "");
}

TEST(TdUtils, IsEmail) {
  const std::pair<const char*, bool> cases[] = {
      {"john.smith@example.com", true},
      {"a@b.cn", true},
      {"first_last+tag@mail-server.example.co", true},
      {"a-b@c.d-e.f", true},
      {"john..smith@example.com", false},  // two dots in a row
      {"john@examplecom", false},          // no dot in the domain
      {"john@example.com.", false},
      {".john@example.com", false},
      {"john@.example.com", false},
      {"john smith@example.com", false},
      {"john@@example.com", false},
      {"", false},
      {"johné@example.com", false},         // \w is ASCII only
      {"张三@example.com", false},
      {"john@example.com\n", false},       // no trailing line break
      {"\njohn@example.com", false},
  };
  for (const auto& [text, valid] : cases) {
    EXPECT_EQ(TdUtils::isEmail(QString::fromUtf8(text)), valid) << text;
  }
}

TEST(TdUtils, StringMD5) {
  EXPECT_EQ(TdUtils::stringMD5(QString()), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(TdUtils::stringMD5(QStringLiteral("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(TdUtils::stringMD5(QStringLiteral("The quick brown fox jumps over the lazy dog")),
            "9e107d9d372bb6826bd81d3542a419d6");
  // UTF-8 bytes of the text
  EXPECT_EQ(TdUtils::stringMD5(QStringLiteral("密码")), "a8105204604a0b11e916f3879aae3b0b");
}

}  // namespace
