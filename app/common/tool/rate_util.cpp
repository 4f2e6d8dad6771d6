#include "common/tool/rate_util.h"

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
