/*
 * Turns a stock type or a currency pair into the name of a table entry and reads that entry as a
 * positive number. rateMapOf builds the table these look-ups search; the type look-ups skip it for
 * a stock that trades in HKD.
 */
#include "common/tool/rate_util.h"

#include <cmath>

#include "common/tool/decimal_format.h"

std::optional<double> rateValue(const RateMap& rates, const QString& name) {
  const RateInfo* rate = rates.find(name);
  if (!rate) return std::nullopt;
  const std::optional<double> value = decimal::parse(rate->value);
  // Zero, negative, infinite and NaN values stop here, so a caller can divide by the result.
  if (!value || !std::isfinite(*value) || !(*value > 0)) return std::nullopt;
  return value;
}

std::optional<double> getSellRate(int stockType, const RateMap& rates) {
  switch (stockType) {
    case 2: return rateValue(rates, QStringLiteral("RATE_USD_HKD_STOCK_SELL"));
    case 3: return rateValue(rates, QStringLiteral("RATE_CNY_HKD_STOCK_SELL"));
    // No table entry is read here, so this 1 is returned even with an empty table.
    default: return 1.0;
  }
}

std::optional<double> getBuyRate(int stockType, const RateMap& rates) {
  switch (stockType) {
    case 2: return rateValue(rates, QStringLiteral("RATE_USD_HKD_STOCK_BUY"));
    case 3: return rateValue(rates, QStringLiteral("RATE_CNY_HKD_STOCK_BUY"));
    default: return 1.0;
  }
}

std::optional<double> getOptionRate(const QString& from, const QString& to, const QString& side,
                                    const RateMap& rates) {
  return rateValue(rates, QStringLiteral("RATE_%1_%2_STOCK_%3").arg(from, to, side));
}

RateMap rateMapOf(const QList<RateInfo>& reply) {
  RateMap table;
  for (const RateInfo& rate : reply) table.putIfAbsent(rate.name, rate);
  return table;
}
