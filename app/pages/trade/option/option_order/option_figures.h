// The figures of the over-the-counter option forms, without any view: the
// notional amounts (typed in currency units, quoted in units of 10,000, 万),
// the premium of an open order, the estimated income of an exercise, the
// exchange rate between a quote's currency and the trading account's, and
// the notional rules each form applies before it sends an order.
//
// Every number typed into these forms is read the same way: the "," of its
// grouping removed, an empty or unreadable text counting as 0, and "a whole
// number" rounding an exact half away from zero.
#pragma once

#include <QString>
#include <optional>

#include "common/tool/rate_util.h"

namespace OptionFigures {

// An open order's notional is at least this, in steps of kNotionalStep.
inline constexpr double kMinNotional = 1000000;
inline constexpr double kNotionalStep = 100000;
// One unit of a quoted notional (万).
inline constexpr double kWan = 10000;

// The text without its "," separators.
QString plain(const QString& text);
// The number of a typed text (see above); 0 when empty or unreadable.
double numberOf(const QString& text);
// numberOf() rounded to a whole number.
double wholeOf(const QString& text);
// A whole amount grouped by thousands, without decimals: 1000000 -> "1,000,000".
QString grouped(double whole);
// An amount regrouped for the notional field: the digits of its whole part,
// grouped ("10000" -> "10,000", "1,0000" -> "10,000", "2000000.00" ->
// "2,000,000"); the empty text stays empty.
QString regroup(const QString& text);
// An amount with 2 decimals grouped by thousands, or "--" when unknown.
QString money(std::optional<double> amount);

// The notional a quote of `principalWan` (万, a decimal text) stands for, in
// currency units: the quote rounded to a whole number times 10,000.
double quoteNotional(const QString& principalWan);

// The rate that turns an amount in `from` into `to` at the customer `side`
// ("BUY" or "SELL"): 1 between a currency and itself, else the rate table's
// entry; nothing when the table has no usable entry, so no figure is shown
// at a made-up rate.
std::optional<double> exchangeRate(const QString& from, const QString& to, const QString& side, const RateMap& rates);

// The premium to freeze: `optionRate` (a percentage text, "6.5%" or "6.5")
// of the notional, in the account currency at `rate`; nothing without a rate.
std::optional<double> premium(const QString& optionRate, double notional, std::optional<double> rate);
// The premium as the order sends it: rounded to 2 decimals, in its shortest
// text, a whole number keeping one decimal of zero (1300.0 -> "1300.0",
// 1234.5 -> "1234.5").
QString frozenFeeText(double premium);

// The income an exercise of `notional` at price `price` is estimated to
// bring, for a contract of `structure` opened at `openPrice` (S0) with strike
// `strike` (K), turned into the account currency at `rate`:
//   "--" when the notional, the price or S0 is 0, or the rate is unknown;
//   "8080"/"9090": "0.00" below K, N/S0*(P-K)*R up to S0, and above S0 the
//     guaranteed 20 % (10 %) plus 80 % (90 %) of the rise, times R;
//   any other structure: N/S0*max(P-K, 0)*R;
// a computed income with 2 decimals grouped by thousands.
QString exerciseIncome(const QString& structure, double notional, double price, double openPrice, double strike,
                       std::optional<double> rate);

// An editable open-order notional: at least 1,000,000, a multiple of
// 100,000 and not above `bound`.
bool openNotionalAllowed(double notional, double bound);
// An exercise notional: all of `total`, or a positive multiple of 100,000
// not above it.
bool exerciseNotionalAllowed(double notional, double total);
// An enquiry's notional in units of 10,000: at least 100 and a multiple of
// 10 (its text with "," removed, rounded to a whole number); empty fails.
bool enquiryPrincipalAllowed(const QString& text);

}  // namespace OptionFigures
