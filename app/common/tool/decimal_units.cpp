#include "common/tool/decimal_units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/tool/decimal_format.h"

namespace decimal_units {

namespace {

using i128 = __int128;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

qint64 clamped(i128 value) {
  if (value > i128(kMax)) return kMax;
  if (value < i128(kMin)) return kMin;
  return qint64(value);
}

// n / d (d > 0), rounded as asked.
i128 divide(i128 n, i128 d, Rounding rounding) {
  // C++ division cuts toward zero, so the remainder decides the correction: -7 / 2 gives q = -3
  // and r = -1, which Down and HalfAway turn into -4 while Up keeps -3.
  i128 q = n / d;
  const i128 r = n % d;  // the sign of n
  if (r == 0) return q;
  switch (rounding) {
    case Rounding::Down:
      return r < 0 ? q - 1 : q;
    case Rounding::Up:
      return r > 0 ? q + 1 : q;
    case Rounding::HalfAway: {
      const i128 twice = 2 * (r < 0 ? -r : r);
      if (twice >= d) return r < 0 ? q - 1 : q + 1;
      return q;
    }
  }
  return q;
}

int clampDecimals(int decimals) { return std::clamp(decimals, 0, kDecimals); }

}  // namespace

std::optional<qint64> fromDouble(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e10) return std::nullopt;
  return fromText(QString::fromStdString(decimal::fixed(value, kDecimals)));
}

std::optional<qint64> fromText(QStringView text) {
  text = text.trimmed();
  bool negative = false;
  if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text = text.mid(1);
  }
  i128 whole = 0;
  i128 fraction = 0;
  int decimals = -1;  // -1 before the point
  int digits = 0;
  for (QChar c : text) {
    if (c == u'.') {
      if (decimals >= 0) return std::nullopt;
      decimals = 0;
      continue;
    }
    if (c < u'0' || c > u'9') return std::nullopt;
    const int digit = c.unicode() - u'0';
    ++digits;
    if (decimals < 0) {
      whole = whole * 10 + digit;
      // Checked at each digit, so a text of any length stops before `whole` could overflow.
      if (whole > i128(kMax / kOne)) return std::nullopt;
    } else if (decimals < kDecimals) {
      fraction = fraction * 10 + digit;
      ++decimals;
    } else if (digit != 0) {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  for (int i = std::max(decimals, 0); i < kDecimals; ++i) fraction *= 10;
  const i128 units = whole * kOne + fraction;
  if (units > i128(kMax)) return std::nullopt;
  return qint64(negative ? -units : units);
}

double toDouble(qint64 units) { return decimal::parse(toText(units, kDecimals)).value_or(0); }

QString toText(qint64 units, int decimals) {
  decimals = clampDecimals(decimals);
  const qint64 rounded = qint64(divide(units, place(decimals), Rounding::HalfAway));
  const bool negative = rounded < 0;
  // Unsigned negation also holds for kMin, whose magnitude does not fit in qint64.
  const quint64 magnitude = negative ? quint64(0) - quint64(rounded) : quint64(rounded);
  std::string digits = std::to_string(magnitude);
  if (decimals > 0) {
    // 5,000,000 units at 2 decimals round to "5", are padded to "005" and become "0.05".
    if (int(digits.size()) <= decimals) digits.insert(0, std::size_t(decimals + 1 - int(digits.size())), '0');
    digits.insert(digits.size() - std::size_t(decimals), 1, '.');
  }
  if (negative) digits.insert(0, 1, '-');
  return QString::fromStdString(digits);
}

int decimalsOf(qint64 units) {
  int decimals = kDecimals;
  while (decimals > 0 && units % 10 == 0) {
    units /= 10;
    --decimals;
  }
  return decimals;
}

qint64 place(int decimals) {
  qint64 p = 1;
  for (int i = clampDecimals(decimals); i < kDecimals; ++i) p *= 10;
  return p;
}

qint64 toStep(qint64 units, qint64 step, Rounding rounding) {
  return clamped(divide(units, step, rounding) * step);
}

// For 3.00 x 0.99 on a step of 0.01, 2.97 x 10^16 / 10^14 gives 297 steps, or 297,000,000 units.
qint64 multiply(qint64 a, qint64 b, qint64 step, Rounding rounding) {
  // a x b / kOne is the product in units; one division keeps it exact.
  return clamped(divide(i128(a) * i128(b), i128(kOne) * i128(step), rounding) * step);
}

// The product a x b carries the 10^8 scale twice, so `amount` is scaled once more; the result is a
// plain count, not units.
qint64 wholeTimes(qint64 amount, qint64 a, qint64 b) {
  return clamped(divide(i128(amount) * i128(kOne), i128(a) * i128(b), Rounding::Down));
}

}  // namespace decimal_units
