/*
 * Runs the functions of namespace decimal over fixed tables and seeded random doubles, checking
 * the random results against a slow reference worked out digit by digit. DoubleSource supplies
 * pairs of a value and a number of decimals, and referenceFixed turns each pair into the text
 * expected of decimal::fixed. The same text, read back as a double, is then the value expected of
 * decimal::roundTo. The tables add NaN, infinities, clamped decimal counts, parsing and comma
 * grouping.
 */
#include "common/tool/decimal_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Slow reference: glibc prints the exact value of a double when asked for
// enough digits (every double has at most 1074 after the point); the digit
// string is then rounded half away from zero by hand.
std::string referenceFixed(double x, int decimals) {
  // The largest double has 309 integer digits, so with the point, 1100 decimals and the terminator
  // 1500 characters are enough. x must be finite and decimals between 0 and 1100.
  std::string buf(1500, '\0');
  const int n = std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(x));
  buf.resize(static_cast<std::size_t>(n));
  std::size_t point = 0;
  while (point < buf.size() && buf[point] >= '0' && buf[point] <= '9') ++point;  // the locale's point
  // With the point gone, one index addresses the whole number: 1.125 to 2 decimals gives point 1,
  // digits 1125000... and keep 3. digits[3] is 5, so 112 goes up to 113 and is split again into
  // 1.13.
  std::string digits = buf.substr(0, point) + buf.substr(point + 1);
  const std::size_t keep = point + static_cast<std::size_t>(decimals);
  // At 1100 decimals keep equals digits.size(), and this reads the string's terminating null,
  // which compares below '5', so nothing rounds up.
  const bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (up) {
    // The carry turns trailing nines into zeros and raises the digit before them. If there are
    // only nines, as in 9999 for 99.995 to 2 decimals, a 1 goes in front: 10000, later split from
    // the end as 100.00.
    std::size_t i = keep;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  std::size_t first = 0;  // strip leading zeros of the integer part, keep one
  while (first + 1 < digits.size() - static_cast<std::size_t>(decimals) && digits[first] == '0') ++first;
  digits.erase(0, first);
  std::string out = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) out += "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  return (std::signbit(x) && !zero ? "-" : "") + out;
}

double readBack(const std::string& text) {
  double v = 0;
  // from_chars expects a point whatever the locale is. Text it can't read leaves v at 0, with no
  // error reported.
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(DecimalFixed, RoundsTheExactValueHalfAwayFromZero) {
  // Each literal first becomes the nearest double, and that value is what gets rounded: 2.675 is
  // stored slightly low and goes to 2.67, 8.345 slightly high and goes to 8.35. 9007199254740993
  // is 2^53 + 1, which has no double of its own and becomes ...992.
  const FixedCase cases[] = {
      {1.125, 2, "1.13"},  // exact tie
      {1.005, 2, "1.00"},  // just below the tie
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {-0.5, 0, "-1"},
      {0.125, 2, "0.13"},
      {0.375, 2, "0.38"},
      {2.675, 2, "2.67"},
      {99.995, 2, "100.00"},  // just above the tie, with a carry
      {8.345, 2, "8.35"},
      {0.045, 2, "0.04"},
      {1.45, 1, "1.4"},
      {0.015, 2, "0.01"},
      {-9.9995, 3, "-9.999"},
      {9.9999, 3, "10.000"},
      {12345.678, 2, "12345.68"},
      {1234567.891, 2, "1234567.89"},
      {-1234.5, 2, "-1234.50"},
      {0.005, 2, "0.01"},
      {0.001, 2, "0.00"},
      {1.0, 2, "1.00"},
      {100.0, 0, "100"},
      {0.0, 3, "0.000"},
      {0.0, 0, "0"},
      {0.1, 20, "0.10000000000000000555"},
      {0.1, 25, "0.1000000000000000055511151"},
      {0.3, 17, "0.29999999999999999"},
      {123.456, 19, "123.4560000000000030695"},
      {std::ldexp(1.0, -21), 20, "0.00000047683715820313"},  // a tie among many decimals
      {-std::ldexp(1.0, -21), 20, "-0.00000047683715820313"},
      {9007199254740993.0, 2, "9007199254740992.00"},
      {1e21, 2, "1000000000000000000000.00"},
      {std::ldexp(1.0, 64), 1, "18446744073709551616.0"},
      {-std::ldexp(1.0, 63), 0, "-9223372036854775808"},
      {5e-324, 0, "0"},
      {std::nan(""), 2, "NaN"},
      {kInf, 2, "Infinity"},
      {-kInf, 0, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimal::fixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
  }
}

TEST(DecimalFixed, AZeroResultHasNoSign) {
  EXPECT_EQ(decimal::fixed(-0.0, 2), "0.00");
  EXPECT_EQ(decimal::fixed(-0.001, 2), "0.00");
  EXPECT_EQ(decimal::fixed(-5e-7, 6), "0.000000");
  EXPECT_EQ(decimal::fixed(-0.4, 0), "0");
  EXPECT_EQ(decimal::fixed(-5e-324, 300), "0." + std::string(300, '0'));
}

TEST(DecimalFixed, DecimalCountsAreClampedAndStayExact) {
  EXPECT_EQ(decimal::fixed(2.5, -3), "3");
  const std::string tiny = decimal::fixed(5e-324, 1074);
  EXPECT_EQ(tiny, referenceFixed(5e-324, 1074));
  EXPECT_EQ(tiny.back(), '5');  // 2^-1074 ends in ...625
  const std::string capped = decimal::fixed(0.5, 5000);
  EXPECT_EQ(capped.size(), 2u + decimal::kMaxDecimals);
  EXPECT_EQ(capped.substr(0, 4), "0.50");
  EXPECT_EQ(decimal::fixed(std::numeric_limits<double>::max(), 0), referenceFixed(std::numeric_limits<double>::max(), 0));
}

TEST(DecimalFixed, QStringFormMatches) {
  EXPECT_EQ(decimal::fixedText(-1.125, 2), QStringLiteral("-1.13"));
}

// Draws doubles of every kind: any bit pattern, prices and amounts as the
// servers send them, exact ties and their neighbours, tiny and huge values.
class DoubleSource {
 public:
  explicit DoubleSource(unsigned seed) : rng_(seed) {}

  // d is drawn before the value because kinds 2 and 3 build a tie at that very place. It is
  // usually 0 to 4, and at the rarest goes up to 1100, the most referenceFixed can serve.
  std::pair<double, int> next() {
    const int kind = pick(0, 5);
    int d = pick(0, 4);
    if (pick(0, 9) == 0) d = pick(0, 30);
    if (pick(0, 199) == 0) d = pick(0, 1100);
    double x = 0;
    switch (kind) {
      case 0: {  // any finite bit pattern
        // A pattern with all exponent bits set is an infinity or NaN, for which the reference has
        // no digits, so another is drawn.
        do {
          x = std::bit_cast<double>(static_cast<std::uint64_t>(rng_()));
        } while (!std::isfinite(x));
        break;
      }
      case 1: {  // a price or amount with a few decimals
        const int places = pick(0, 6);
        x = static_cast<double>(pickLong(0, 999'999'999'999)) / std::pow(10.0, places);
        break;
      }
      case 2: {  // a decimal tie at d places, as the nearest double
        const double n = static_cast<double>(pickLong(0, 9'999'999'999));
        // With n = 12 and d = 1 this is 125 / 100 = 1.25. From d = 308 on the power overflows to
        // infinity and x becomes 0.
        x = (n * 10 + 5) / std::pow(10.0, d + 1);
        break;
      }
      case 3: {  // a neighbour of a tie
        const double n = static_cast<double>(pickLong(0, 99'999'999));
        x = (n * 10 + 5) / std::pow(10.0, d + 1);
        x = pick(0, 1) ? std::nextafter(x, kInf) : std::nextafter(x, -kInf);
        break;
      }
      case 4: {  // binary fractions that are exact ties
        // An odd number over 2^k has exactly k decimals, the last a 5, so it is a tie at k - 1
        // places: 9 / 2^3 = 1.125 ties at 2. d is drawn independently and only sometimes hits that
        // place.
        x = std::ldexp(static_cast<double>(pickLong(0, 1LL << 40) * 2 + 1), -pick(1, 60));
        break;
      }
      default: {  // tiny or huge magnitudes
        x = std::ldexp(std::uniform_real_distribution<double>(1.0, 2.0)(rng_), pick(-1074, 1023));
        break;
      }
    }
    if (pick(0, 1)) x = -x;
    return {x, d};
  }

 private:
  // Both bounds are included. The distribution is made anew on each call, so rng_ carries all the
  // state.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  long long pickLong(long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng_); }
  std::mt19937_64 rng_;
};

TEST(DecimalFixed, AgreesWithTheExactExpansionOnRandomDoubles) {
  DoubleSource source(20240611);
  int failures = 0;
  for (int i = 0; i < 60000 && failures < 10; ++i) {
    const auto [x, d] = source.next();
    const std::string expected = referenceFixed(x, d);
    const std::string actual = decimal::fixed(x, d);
    if (actual != expected) {
      ++failures;
      ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint64_t>(x) << std::dec << " to " << d
                    << " decimals: " << actual << " != " << expected;
    }
    // The rounded double is what the fixed text reads back as.
    const double rounded = decimal::roundTo(x, d);
    const double back = readBack(expected);
    // Bits are compared because == takes -0.0 and 0.0 as equal, so a wrong sign on zero would slip
    // through. Adding 0.0 turns -0.0 into 0.0 and leaves other values alone.
    if (std::bit_cast<std::uint64_t>(rounded) != std::bit_cast<std::uint64_t>(back + 0.0)) {
      ++failures;
      ADD_FAILURE() << "roundTo of bits " << std::hex << std::bit_cast<std::uint64_t>(x) << std::dec << " to " << d
                    << ": " << rounded << " != " << back;
    }
  }
}

TEST(DecimalRoundTo, RoundsThroughTheFixedText) {
  EXPECT_EQ(decimal::roundTo(1.125, 2), 1.13);
  EXPECT_EQ(decimal::roundTo(1.005, 2), 1.0);
  EXPECT_EQ(decimal::roundTo(-2.5, 0), -3.0);
  EXPECT_EQ(decimal::roundTo(12.3456, 3), 12.346);
  EXPECT_EQ(decimal::roundTo(1e300, 2), 1e300);
  // EXPECT_EQ with 0.0 would also accept -0.0, hence the look at the sign bit.
  EXPECT_FALSE(std::signbit(decimal::roundTo(-0.001, 2)));
  EXPECT_TRUE(std::isnan(decimal::roundTo(std::nan(""), 2)));
  EXPECT_EQ(decimal::roundTo(-kInf, 2), -kInf);
}

TEST(DecimalShortest, WritesTheShortestTextWithoutExponent) {
  EXPECT_EQ(decimal::shortest(1000.0), "1000");
  EXPECT_EQ(decimal::shortest(0.1), "0.1");
  EXPECT_EQ(decimal::shortest(-1234.5), "-1234.5");
  EXPECT_EQ(decimal::shortest(1e16), "10000000000000000");
  EXPECT_EQ(decimal::shortest(-0.0), "0");
}

TEST(DecimalParse, ReadsPlainNumberTextsOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12345.678", 12345.678},
      {"-5", -5.0},
      {"+5", 5.0},
      {"0", 0.0},
      {" 12.5 ", 12.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"-2.5E-1", -0.25},
      {"1e-400", 0.0},  // too small: zero
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1,234", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"1e", std::nullopt},
      {"NaN", std::nullopt},
      {"Infinity", std::nullopt},
      {"inf", std::nullopt},
      {"0x10", std::nullopt},
      {"1e400", std::nullopt},  // too large for a double
      {"１２", std::nullopt},    // full-width digits
  };
  // An empty optional equals only another empty one, so a refused text can't pass for a parsed
  // 0.0, nor 1e-400 for a refusal.
  for (const auto& c : cases) {
    EXPECT_EQ(decimal::parse(QString::fromUtf8(c.text)), c.value) << c.text;
  }
}

TEST(DecimalGroup, InsertsCommasAsTheGroupingPatternDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234567", "1,234,567"}, {"-1234567", "-1,234,567"}, {"123", "123"},   {"1234", "1,234"},
      {"100000", "100,000"},    {"0", "0"},                 {"", ""},         {"1,234", "1,234"},
      {"abc1234", "abc1,234"},  {"-", "-"},                 {"x-1000", "x-1,000"}, {"元1000", "元1,000"},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(decimal::groupThousands(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    std::string ascii;
    decimal::appendGrouped(ascii, in);
    // appendGrouped is checked only for inputs that survive Latin-1 unchanged. 元 has no place in
    // Latin-1, so its bytes differ after the conversion and that row tests groupThousands alone.
    if (QString::fromUtf8(in).toLatin1() == QByteArray(in)) {
      EXPECT_EQ(ascii, out) << in;
    }
  }
}

}  // namespace
