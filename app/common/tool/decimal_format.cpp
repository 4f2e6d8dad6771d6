#include "common/tool/decimal_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace decimal {
namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr std::array<u64, 20> kPow10 = [] {
  std::array<u64, 20> p{};
  u64 v = 1;
  for (auto& x : p) {
    x = v;
    v *= 10;  // wraps after 10^19, which is never stored
  }
  return p;
}();

// |value| = mantissa * 2^exponent with an odd mantissa (or a zero mantissa).
struct Binary {
  bool negative;
  u64 mantissa;
  int exponent;
};

Binary decompose(double value) {
  const u64 bits = std::bit_cast<u64>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const u64 fraction = bits & ((u64{1} << 52) - 1);
  Binary b{(bits >> 63) != 0, fraction, -1074};
  if (biased != 0) {
    b.mantissa = fraction | (u64{1} << 52);
    b.exponent = biased - 1075;
  }
  if (b.mantissa != 0) {
    const int zeros = std::countr_zero(b.mantissa);
    b.mantissa >>= zeros;
    b.exponent += zeros;
  }
  return b;
}

// Decimal digits of v, without leading zeros ("0" for 0); answers the count.
int writeDigits(char* out, u128 v) {
  if (v <= std::numeric_limits<u64>::max()) {
    return static_cast<int>(std::to_chars(out, out + 20, static_cast<u64>(v)).ptr - out);
  }
  const u64 low = static_cast<u64>(v % kPow10[19]);
  const int n = writeDigits(out, v / kPow10[19]);
  char* tail = out + n;
  std::fill(tail, tail + 19, '0');
  char digits[20];
  const int m = static_cast<int>(std::to_chars(digits, digits + 20, low).ptr - digits);
  std::copy(digits, digits + m, tail + 19 - m);
  return n + 19;
}

// Appends the scaled integer `digits` (value * 10^decimals) as a fixed-point text.
void emitDigits(std::string& out, bool negative, const char* digits, int len, int decimals, bool zero) {
  if (negative && !zero) out.push_back('-');
  if (len <= decimals) {
    out.push_back('0');
    out.push_back('.');
    out.append(static_cast<std::size_t>(decimals - len), '0');
    out.append(digits, static_cast<std::size_t>(len));
    return;
  }
  out.append(digits, static_cast<std::size_t>(len - decimals));
  if (decimals > 0) {
    out.push_back('.');
    out.append(digits + len - decimals, static_cast<std::size_t>(decimals));
  }
}

void appendZero(std::string& out, int decimals) {
  out.push_back('0');
  if (decimals > 0) {
    out.push_back('.');
    out.append(static_cast<std::size_t>(decimals), '0');
  }
}

// value * 10^decimals rounded half away from zero, in magnitude, for a value
// with a fraction (exponent < 0) and at most 19 decimals. The product of a
// 53-bit mantissa and 10^19 stays below 2^117, so 128 bits hold it exactly.
u128 scaledRounded(const Binary& b, int decimals) {
  const int shift = -b.exponent;
  const u128 scaled = static_cast<u128>(b.mantissa) * kPow10[static_cast<std::size_t>(decimals)];
  if (shift >= 128) return 0;  // scaled < 2^117 lies below the half, 2^(shift-1)
  const u128 quotient = scaled >> shift;
  const u128 rest = scaled - (quotient << shift);
  return quotient + (rest >= (static_cast<u128>(1) << (shift - 1)) ? 1 : 0);
}

// Many decimals: the exact expansion has exactly `shift` digits after the
// point (the mantissa is odd), so to_chars with that precision rounds nothing;
// the digit string is then cut and rounded here.
void appendFixedLong(std::string& out, const Binary& b, double value, int decimals) {
  const int shift = -b.exponent;
  std::string text(std::size_t(shift) + 32, '\0');
  const auto res = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                 std::chars_format::fixed, shift);
  text.resize(static_cast<std::size_t>(res.ptr - text.data()));
  const auto point = text.find('.');
  std::string digits = text.substr(0, point);
  const int intLen = static_cast<int>(digits.size());
  if (point != std::string::npos) digits.append(text, point + 1);
  if (shift <= decimals) {
    digits.append(static_cast<std::size_t>(decimals - shift), '0');
  } else {
    const std::size_t keep = static_cast<std::size_t>(intLen + decimals);
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t i = keep;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(digits.begin(), '1');
      } else {
        ++digits[i - 1];
      }
    }
  }
  const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
  emitDigits(out, b.negative, digits.data(), static_cast<int>(digits.size()), decimals, zero);
}

bool appendNonFinite(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  return false;
}

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isWordChar(char16_t c) {
  return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// Grouping as the pattern \B(?=(\d{3})+(?!\d)) replaced by ",": a position
// gets a comma when the character before it is a word character and the run
// of digits starting there has a length that is a positive multiple of 3.
template <class Ch, class Put>
void group(const Ch* s, std::size_t n, Put&& put) {
  std::size_t runEnd = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<char16_t>(s[i]);
    if (isAsciiDigit(c)) {
      if (i >= runEnd) {
        runEnd = i;
        while (runEnd < n && isAsciiDigit(static_cast<char16_t>(s[runEnd]))) ++runEnd;
      }
      if (i > 0 && isWordChar(static_cast<char16_t>(s[i - 1])) && (runEnd - i) % 3 == 0) put(Ch(','));
    }
    put(s[i]);
  }
}

// Answers whether an out-of-range number text (sign already removed) is too
// small rather than too large: the decimal exponent of its first non-zero
// digit is negative.
bool isTinyMagnitude(const char* p, const char* end) {
  long intDigits = 0, fracZeros = 0;
  bool seen = false;
  for (; p != end && *p >= '0' && *p <= '9'; ++p) {
    if (*p != '0') seen = true;
    if (seen) ++intDigits;
  }
  if (p != end && *p == '.') {
    for (++p; p != end && *p >= '0' && *p <= '9'; ++p) {
      if (seen) continue;
      if (*p == '0') {
        ++fracZeros;
      } else {
        seen = true;
      }
    }
  }
  long exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p != end && *p >= '0' && *p <= '9'; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 100000000L);
    if (negative) exponent = -exponent;
  }
  const long lead = intDigits > 0 ? intDigits - 1 : -(fracZeros + 1);
  return lead + exponent < 0;
}

}  // namespace

void appendFixed(std::string& out, double value, int decimals) {
  if (appendNonFinite(out, value)) return;
  const int d = std::clamp(decimals, 0, kMaxDecimals);
  const Binary b = decompose(value);
  if (b.mantissa == 0) {
    appendZero(out, d);
    return;
  }
  if (b.exponent >= 0) {
    // A whole number: its digits, then the zeros of the fraction.
    if (b.negative) out.push_back('-');
    char digits[320];
    char* end;
    if (b.exponent + std::bit_width(b.mantissa) <= 64) {
      end = std::to_chars(digits, digits + sizeof digits, b.mantissa << b.exponent).ptr;
    } else {
      end = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, 0).ptr;
    }
    out.append(digits, end);
    if (d > 0) {
      out.push_back('.');
      out.append(static_cast<std::size_t>(d), '0');
    }
    return;
  }
  if (d < 20) {
    const u128 q = scaledRounded(b, d);
    char digits[48];
    const int len = writeDigits(digits, q);
    emitDigits(out, b.negative, digits, len, d, q == 0);
    return;
  }
  appendFixedLong(out, b, value, d);
}

std::string fixed(double value, int decimals) {
  std::string out;
  appendFixed(out, value, decimals);
  return out;
}

QString fixedText(double value, int decimals) {
  const std::string text = fixed(value, decimals);
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

double roundTo(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const int d = std::clamp(decimals, 0, kMaxDecimals);
  const Binary b = decompose(value);
  if (b.mantissa == 0) return 0.0;
  if (b.exponent >= 0 || -b.exponent <= d) return value;  // already exact at d decimals
  if (d < 20) {
    const u128 q = scaledRounded(b, d);
    if (q <= (u128{1} << 53)) {
      // Both operands are exact doubles, so the quotient is the correctly
      // rounded value of the decimal text, as reading the text would give.
      const double r = static_cast<double>(static_cast<u64>(q)) / static_cast<double>(kPow10[std::size_t(d)]);
      return b.negative && q != 0 ? -r : r;
    }
  }
  const std::string text = fixed(value, d);
  double r = 0;
  std::from_chars(text.data(), text.data() + text.size(), r);
  return r;
}

std::string shortest(double value) {
  std::string out;
  if (appendNonFinite(out, value)) return out;
  if (value == 0) return "0";
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  out.assign(buf, res.ptr);
  return out;
}

std::optional<double> parse(QStringView text) {
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  // Server numbers are short: copy them to the stack, longer texts to the heap.
  char small[64];
  std::string large;
  char* ascii = small;
  if (text.size() > qsizetype(sizeof small)) {
    large.resize(static_cast<std::size_t>(text.size()));
    ascii = large.data();
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c > 0x7f) return std::nullopt;
    ascii[i] = static_cast<char>(c);
  }
  const char* p = ascii;
  const char* end = ascii + text.size();
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (p == end || !((*p >= '0' && *p <= '9') || *p == '.')) return std::nullopt;
  double value = 0;
  const auto res = std::from_chars(p, end, value, std::chars_format::general);
  if (res.ec == std::errc::invalid_argument || res.ptr != end) return std::nullopt;
  if (res.ec == std::errc::result_out_of_range) {
    if (!isTinyMagnitude(p, end)) return std::nullopt;
    value = 0;
  }
  return negative ? -value : value;
}

QString groupThousands(QStringView text) {
  QString out(text.size() + text.size() / 3 + 1, Qt::Uninitialized);
  auto* p = reinterpret_cast<char16_t*>(out.data());
  char16_t* const start = p;
  group(text.utf16(), static_cast<std::size_t>(text.size()), [&](char16_t c) { *p++ = c; });
  out.truncate(p - start);
  return out;
}

void appendGrouped(std::string& out, std::string_view text) {
  group(text.data(), text.size(), [&](char c) { out.push_back(c); });
}

}  // namespace decimal
