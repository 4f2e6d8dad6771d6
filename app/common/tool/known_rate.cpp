/*
 * Looks up a rate by name or by its currency pair and side, and passes on only a number that is
 * finite and above zero.
 */
#include "common/tool/known_rate.h"

#include <cmath>

#include "common/tool/decimal_format.h"

std::optional<double> knownRate(const RateMap& rates, const QString& name) {
  const RateInfo* rate = rates.find(name);
  if (!rate) return std::nullopt;
  const std::optional<double> value = decimal::parse(rate->value);
  // The finite test is needed because infinity is above zero.
  if (!value || !std::isfinite(*value) || !(*value > 0)) return std::nullopt;
  return value;
}

std::optional<double> knownOptionRate(const QString& from, const QString& to, const QString& side,
                                      const RateMap& rates) {
  return knownRate(rates, QStringLiteral("RATE_%1_%2_STOCK_%3").arg(from, to, side));
}
