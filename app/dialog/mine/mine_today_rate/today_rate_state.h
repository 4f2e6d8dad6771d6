// The four customer rates of CNY that the today's-rate dialog shows; each is
// absent until a fetch brings it as a usable number.
#pragma once

#include <QString>
#include <optional>

struct TodayRateState {
  std::optional<QString> hkdBuy;   // "RATE_CNY_HKD_STOCK_BUY"
  std::optional<QString> cnhBuy;   // "RATE_CNY_CNH_STOCK_BUY"
  std::optional<QString> hkdSell;  // "RATE_CNY_HKD_STOCK_SELL"
  std::optional<QString> cnhSell;  // "RATE_CNY_CNH_STOCK_SELL"
};
