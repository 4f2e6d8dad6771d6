#include "common/tool/rate_util.h"

#include "common/tool/decimal_format.h"

double rateValue(const RateMap& rates, const QString& name) {
  const RateInfo* rate = rates.find(name);
  if (!rate || rate->value.isEmpty()) return 1;
  bool ok = false;
  const double value = rate->value.toDouble(&ok);
  return ok ? value : 1;
}

double getSellRate(int stockType, const RateMap& rates) {
  switch (stockType) {
    case 2: return rateValue(rates, QStringLiteral("RATE_USD_HKD_STOCK_SELL"));
    case 3: return rateValue(rates, QStringLiteral("RATE_CNY_HKD_STOCK_SELL"));
    default: return 1;
  }
}

double getBuyRate(int stockType, const RateMap& rates) {
  switch (stockType) {
    case 2: return rateValue(rates, QStringLiteral("RATE_USD_HKD_STOCK_BUY"));
    case 3: return rateValue(rates, QStringLiteral("RATE_CNY_HKD_STOCK_BUY"));
    default: return 1;
  }
}

double getOptionRate(const QString& from, const QString& to, const QString& side, const RateMap& rates) {
  return rateValue(rates, QStringLiteral("RATE_%1_%2_STOCK_%3").arg(from, to, side));
}

std::optional<RateMap> completeRateMap(const QList<RateInfo>& reply, const RateMap& current) {
  if (reply.isEmpty()) return std::nullopt;
  RateMap fresh;
  for (const RateInfo& rate : reply) {
    const auto value = decimal::parse(rate.value);
    if (rate.name.isEmpty() || !value || !(*value > 0)) return std::nullopt;
    fresh.putIfAbsent(rate.name, rate);
  }
  for (const auto& [name, rate] : current)
    if (!fresh.contains(name)) return std::nullopt;
  return fresh;
}
