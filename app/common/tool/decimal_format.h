// Number texts for money and prices: exact fixed-point rounding, strict
// parsing of number texts and grouping of digits by thousands.
//
// Rounding works on the exact binary value that a double holds and sends an
// exact half away from zero: 1.125 -> "1.13" (1.125 is exact in binary),
// 1.005 -> "1.00" (the double nearest to 1.005 lies just below it),
// 2.5 -> "3", -2.5 -> "-3". printf and std::to_chars round ties to even, so
// they never decide a rounding here.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

namespace decimal {

// Decimal counts are clamped to [0, kMaxDecimals]. Every double's exact value
// has at most 1074 digits after the point, so up to this cap the text is exact.
inline constexpr int kMaxDecimals = 1100;

// Appends the fixed-point text of `value` with exactly `decimals` digits after
// the point (no point when `decimals` is 0). A result that rounds to zero has
// no sign ("-0.001" to 2 decimals is "0.00"). Not-a-number and the infinities
// give "NaN", "Infinity" and "-Infinity".
void appendFixed(std::string& out, double value, int decimals);
std::string fixed(double value, int decimals);
QString fixedText(double value, int decimals);

// The double that the fixed-point text of `value` reads back as: `value`
// rounded to `decimals` places. Not-a-number and the infinities pass through.
double roundTo(double value, int decimals);

// Shortest text without exponent that reads back as the same double
// (12345.0 -> "12345", 0.1 -> "0.1"); for non-finite values as appendFixed.
std::string shortest(double value);

// Reads a plain decimal number text: surrounding white space is ignored, an
// optional sign, digits with an optional point and an optional exponent
// ("12345.678", "-5", ".5", "1e3"). Anything else (empty text, group
// separators, "NaN", "Infinity", hexadecimal, text too large for a double)
// gives nothing; a text too small for a double reads as zero.
std::optional<double> parse(QStringView text);

// Puts a "," before every group of three digits counted from the end of each
// run of digits that follows a letter, digit or "_" (so "-1234567" becomes
// "-1,234,567" and "1,234" stays). Only ASCII counts as letter or digit.
QString groupThousands(QStringView text);
// The same for an ASCII text, appended to `out`.
void appendGrouped(std::string& out, std::string_view text);

}  // namespace decimal
