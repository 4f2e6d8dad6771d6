/*
 * Reads typed amounts and computes the option forms' figures without touching any widget. Texts
 * pass through plain() and numberOf() to become numbers, and money() turns results back into text.
 * A missing exchange rate travels as an empty optional through premium() and exerciseIncome(), and
 * ends as "--" instead of a wrong amount.
 */
#include "pages/trade/option/option_order/option_figures.h"

#include <algorithm>
#include <cmath>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"

namespace OptionFigures {

namespace {

const QString kNoFigure = QStringLiteral("--");

// The exact comparison with 0 relies on whole inputs, so callers round with wholeOf() first.
bool isMultipleOf(double value, double step) { return std::fmod(value, step) == 0; }

}  // namespace

QString plain(const QString& text) { return QString(text).remove(u','); }

double numberOf(const QString& text) {
  const auto number = decimal::parse(plain(text));
  return number && std::isfinite(*number) ? *number : 0;
}

double wholeOf(const QString& text) { return decimal::roundTo(numberOf(text), 0); }

QString grouped(double whole) { return AppTool::formatMoney(whole, 0); }

QString regroup(const QString& text) {
  QString digits;
  // The decimals are cut off before the digits are collected; otherwise "2000000.00" would become
  // 200,000,000.
  for (QChar c : plain(text).section(u'.', 0, 0))
    if (c.isDigit()) digits.append(c);
  return decimal::groupThousands(digits);
}

QString money(std::optional<double> amount) { return amount ? AppTool::formatMoney(*amount, 2) : kNoFigure; }

// Rounding comes before the multiplication: "150.5" becomes 151 and so 1,510,000, not 1,505,000.
double quoteNotional(const QString& principalWan) { return decimal::roundTo(wholeOf(principalWan) * kWan, 0); }

std::optional<double> exchangeRate(const QString& from, const QString& to, const QString& side, const RateMap& rates) {
  if (from == to) return 1.0;
  return getOptionRate(from, to, side, rates);
}

std::optional<double> premium(const QString& optionRate, double notional, std::optional<double> rate) {
  if (!rate) return std::nullopt;
  // For example, "6.5%" of 1,000,000 at a rate of 1 gives 65,000.
  return numberOf(QString(optionRate).remove(u'%')) / 100 * notional * *rate;
}

QString frozenFeeText(double premium) {
  const QString text = QString::fromStdString(decimal::shortest(decimal::roundTo(premium, 2)));
  return text.contains(u'.') ? text : text + QStringLiteral(".0");
}

QString exerciseIncome(const QString& structure, double notional, double price, double openPrice, double strike,
                       std::optional<double> rate) {
  if (notional == 0 || price == 0 || openPrice == 0 || !rate) return kNoFigure;
  const double n = notional, p = price, s0 = openPrice, k = strike, r = *rate;
  const bool guaranteed80 = structure == QLatin1String("8080");
  const bool guaranteed90 = structure == QLatin1String("9090");
  if (!guaranteed80 && !guaranteed90) return money(n / s0 * std::max(p - k, 0.0) * r);
  if (p < k) return money(0.0);
  // With N 1,000,000, S0 10, K 8, P 9 and a rate of 1, this gives 100,000 * 1 = 100,000.
  if (p <= s0) return money(n / s0 * (p - k) * r);
  const double floorShare = guaranteed80 ? 0.2 : 0.1;
  const double riseShare = guaranteed80 ? 0.8 : 0.9;
  // With the same terms, "8080" and P 12, the floor gives 200,000 and the rise 0.8 * 100,000 * 2 =
  // 160,000, together 360,000. At P = S0 both branches give 200,000 here, because K is 80 % of S0.
  return money((floorShare * n + riseShare * n / s0 * (p - s0)) * r);
}

bool openNotionalAllowed(double notional, double bound) {
  return notional >= kMinNotional && isMultipleOf(notional, kNotionalStep) && notional <= bound;
}

bool exerciseNotionalAllowed(double notional, double total) {
  // Tested first because the whole total may be taken even when it is no multiple of the step,
  // such as 250,000 of 250,000.
  if (notional == total) return true;
  return notional > 0 && isMultipleOf(notional, kNotionalStep) && notional <= total;
}

bool enquiryPrincipalAllowed(const QString& text) {
  if (plain(text).isEmpty()) return false;
  const double principal = wholeOf(text);
  return principal >= 100 && isMultipleOf(principal, 10);
}

}  // namespace OptionFigures
