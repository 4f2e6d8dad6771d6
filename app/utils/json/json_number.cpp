/*
 * Turns the three-way tagged number into a plain double or qint64 by switching on its kind, so
 * exactly one union member is read.
 */
#include "utils/json/json_number.h"

#include <cmath>

double JsonNumber::toDouble() const {
  switch (kind_) {
    case Kind::Integer: return static_cast<double>(integer_);
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Real: return real_;
  }
  return 0.0;
}

qint64 JsonNumber::toInt64() const {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  switch (kind_) {
    case Kind::Integer: return integer_;
    // An Unsigned value is above the qint64 range by construction, so it saturates without being
    // looked at.
    case Kind::Unsigned: return kMax;
    case Kind::Real: {
      const double t = std::trunc(real_);
      // 2^63 is exactly representable; anything at or above it saturates.
      if (t >= 9223372036854775808.0) return kMax;
      if (t <= -9223372036854775808.0) return kMin;
      return static_cast<qint64>(t);
    }
  }
  return 0;
}
