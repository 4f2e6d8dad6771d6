// Money and prices as the house keeps them: exact decimals in whole units of
// their smallest digit. Amounts are whole cents, prices whole thousandths (no
// stock is quoted in finer steps). Doubles appear only where a value crosses
// the wire: a request's number is read into cents or thousandths exactly
// (or refused), and a reply's figure is written from them.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "json.h"

namespace sandbox {

using Cents = qint64;
using Milli = qint64;  // a price in thousandths

// The largest amount one money request may name, 9,999,999,999.99: the
// terminal's amount fields take 20 characters, grouping and decimals included.
constexpr Cents kMaxAmount = 999'999'999'999;

// Why an amount a client sent is refused.
enum class AmountFault {
  None,
  Unreadable,     // absent, not a number, not finite
  NotPositive,    // zero or below
  TooManyDigits,  // a third decimal (or finer)
  TooLarge,       // above `kMaxAmount`
};

struct AmountRead {
  AmountFault fault = AmountFault::None;
  Cents cents = 0;
};

// An amount as a JSON number or as the text of a plain decimal ("1234.5",
// "1234."; no thousands separators, spaces or "+"), read exactly: a number is
// taken in the shortest decimal form that gives back the same double, i.e. as
// the sender wrote it.
AmountRead readAmount(const Json& value);
// The same for decimal text alone.
AmountRead readAmountText(const QString& text);
// As `readAmount`, but text must be a plain decimal in its usual form:
// digits, no leading zero before another digit, and a point only between
// digits ("100", "0.5", "1234.56"; not "100.", ".5" or "00100").
AmountRead readPlainAmount(const Json& value);

// A figure for a reply: cents as a JSON number with at most two decimals.
double centsToDouble(Cents cents);
// A figure for a reply as text with two decimals ("1234.50").
QString centsText(Cents cents);
// Cents of a value the sandbox made up itself (seeding), to the nearest cent.
Cents centsNear(double value);

// A price for a reply.
double milliToDouble(Milli price);
// Thousandths of a price already held to three decimals (a limit price that
// passed its checks, a quote of the price model): the nearest thousandth.
Milli milliNear(double price);

// What `quantity` shares cost at `price`, in cents: a buyer pays the part of
// a cent up, a seller is paid it down, so the house never pays out a fraction
// it did not receive. Nothing when the value does not fit.
std::optional<Cents> costUp(Milli price, qint64 quantity);
std::optional<Cents> proceedsDown(Milli price, qint64 quantity);

// `amount` × `numerator` / `denominator` (above 0), rounded down or half up.
Cents scaleDown(Cents amount, qint64 numerator, qint64 denominator);
Cents scaleHalfUp(Cents amount, qint64 numerator, qint64 denominator);

}  // namespace sandbox
