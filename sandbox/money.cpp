#include "money.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace sandbox {

namespace {

using Wide = __int128;

constexpr Wide kInt64Max = std::numeric_limits<qint64>::max();

// Whether every character is an ASCII digit.
bool allDigits(const QString& text) {
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// Rounded toward minus infinity; `denominator` is above 0.
Wide floorDiv(Wide value, Wide denominator) {
  Wide quotient = value / denominator;
  if (value % denominator != 0 && value < 0) --quotient;
  return quotient;
}

}  // namespace

AmountRead readAmountText(const QString& raw) {
  // A plain decimal, as the house takes it: no groups, no spaces, no "+".
  QString text = raw;
  bool negative = false;
  if (text.startsWith(QLatin1Char('-'))) {
    negative = true;
    text.remove(0, 1);
  }
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  QString whole = point < 0 ? text : text.left(point);
  QString fraction = point < 0 ? QString() : text.mid(point + 1);
  if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
    return {AmountFault::Unreadable, 0};
  // Zeros ending the fraction or leading the whole part say nothing.
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  const bool zero = whole.isEmpty() && fraction.isEmpty();
  if (negative || zero) return {AmountFault::NotPositive, 0};
  if (fraction.size() > 2) return {AmountFault::TooManyDigits, 0};
  // Whole units beyond the limit's ten digits cannot fit.
  if (whole.size() > 10) return {AmountFault::TooLarge, 0};
  const Cents cents = whole.toLongLong() * 100 + fraction.leftJustified(2, QLatin1Char('0')).toLongLong();
  if (cents > kMaxAmount) return {AmountFault::TooLarge, 0};
  return {AmountFault::None, cents};
}

AmountRead readAmount(const Json& value) {
  if (value.is_number_integer()) {
    // Integers come as they are; their text is exact.
    return readAmountText(QString::fromStdString(value.dump()));
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) return {AmountFault::Unreadable, 0};
    // The shortest fixed form that reads back as the same double: 100.005
    // stays 100.005 (not the binary 100.00499...), 1e308 has its 309 digits.
    char buffer[1100];  // a double's longest fixed form (a denormal) has under 800 digits
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    if (error != std::errc()) return {AmountFault::Unreadable, 0};
    return readAmountText(QString::fromLatin1(buffer, end - buffer));
  }
  if (value.is_string()) return readAmountText(QString::fromStdString(value.get<std::string>()));
  return {AmountFault::Unreadable, 0};
}

AmountRead readPlainAmount(const Json& value) {
  if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>());
    const QString unsigned_ = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    const qsizetype point = unsigned_.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? unsigned_ : unsigned_.left(point);
    const bool paddedWhole = whole.size() > 1 && whole.startsWith(QLatin1Char('0'));
    const bool bareWhole = whole.isEmpty();
    const bool bareFraction = point >= 0 && point == unsigned_.size() - 1;
    if (paddedWhole || bareWhole || bareFraction) return {AmountFault::Unreadable, 0};
  }
  // Numbers are written in that form already.
  return readAmount(value);
}

double centsToDouble(Cents cents) { return double(cents) / 100.0; }

QString centsText(Cents cents) { return QString::number(centsToDouble(cents), 'f', 2); }

Cents centsNear(double value) { return std::llround(value * 100.0); }

double milliToDouble(Milli price) { return double(price) / 1000.0; }

Milli milliNear(double price) { return std::llround(price * 1000.0); }

std::optional<Cents> costUp(Milli price, qint64 quantity) {
  if (price < 0 || quantity < 0) return std::nullopt;
  const Wide thousandths = Wide(price) * Wide(quantity);
  const Wide cents = (thousandths + 9) / 10;
  if (cents > kInt64Max) return std::nullopt;
  return Cents(cents);
}

std::optional<Cents> proceedsDown(Milli price, qint64 quantity) {
  if (price < 0 || quantity < 0) return std::nullopt;
  const Wide cents = Wide(price) * Wide(quantity) / 10;
  if (cents > kInt64Max) return std::nullopt;
  return Cents(cents);
}

Cents scaleDown(Cents amount, qint64 numerator, qint64 denominator) {
  return Cents(floorDiv(Wide(amount) * Wide(numerator), Wide(denominator)));
}

Cents scaleHalfUp(Cents amount, qint64 numerator, qint64 denominator) {
  const Wide twice = Wide(amount) * Wide(numerator) * 2 + Wide(denominator);
  return Cents(floorDiv(twice, Wide(denominator) * 2));
}

}  // namespace sandbox
