// Exact decimal arithmetic for prices, price steps and amounts.
//
// A price such as 2.97 has no exact binary form: 3.00 x 0.99 in doubles is
// 2.9699999999999998, and cutting that to the 0.01 step gives 2.96. Here a
// value is a whole number of units of 10^-8, so stepping, cutting to a step
// and comparing with a step are exact. Values come in from the decimal a
// double stands for (its exact binary value rounded to 8 places) or from a
// decimal text, and go out as a double or a fixed-point text.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace decimal_units {

inline constexpr int kDecimals = 8;
inline constexpr qint64 kOne = 100000000;  // 1.0

// Down and Up go toward minus and plus infinity; HalfAway to the nearest,
// an exact half away from zero.
enum class Rounding { Down, Up, HalfAway };

// The decimal a double stands for: its exact value rounded half away from
// zero to 8 places (0.01 -> 1,000,000 units). Nothing for a value that is
// not finite or lies beyond about 9.2e10 either way.
std::optional<qint64> fromDouble(double value);
// A plain decimal text ("2.97", "-5", ".5", " 10 "), exactly. Nothing for
// anything else (empty, group separators, exponents), for a text too large,
// and for one with a non-zero digit beyond 8 decimals (not exact here).
std::optional<qint64> fromText(QStringView text);

// The double nearest to the decimal.
double toDouble(qint64 units);
// The fixed-point text with `decimals` places (clamped to 0..8), rounded
// half away from zero: (297000000, 2) -> "2.97".
QString toText(qint64 units, int decimals);
// The fewest decimals that write the value exactly: 2.97 -> 2, 10 -> 0.
int decimalsOf(qint64 units);
// One unit of the last of `decimals` places (clamped to 0..8): 2 -> 0.01.
qint64 place(int decimals);

// `units` on a multiple of `step` (step > 0), rounded as asked.
qint64 toStep(qint64 units, qint64 step, Rounding rounding);
// a x b on a multiple of `step` (step > 0), rounded as asked from the
// exact product; clamped to the range of qint64.
qint64 multiply(qint64 a, qint64 b, qint64 step, Rounding rounding);
// How many whole times a x b goes into `amount` (a, b > 0): the floor of
// amount / (a x b), exactly; clamped to the range of qint64.
qint64 wholeTimes(qint64 amount, qint64 a, qint64 b);

}  // namespace decimal_units
