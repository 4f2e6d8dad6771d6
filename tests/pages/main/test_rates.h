// Rate maps for the position and asset tests.
#pragma once

#include <initializer_list>
#include <utility>

#include "common/tool/rate_util.h"

namespace main_testing {

inline RateMap rates(std::initializer_list<std::pair<const char*, const char*>> entries) {
  RateMap map;
  for (const auto& [name, value] : entries) {
    RateInfo rate;
    rate.name = QString::fromLatin1(name);
    rate.value = QString::fromLatin1(value);
    map.putIfAbsent(rate.name, rate);
  }
  return map;
}

// US and Shanghai/Shenzhen rates; the CNY buy rate is present but empty.
inline const RateMap kRates = rates({{"RATE_USD_HKD_STOCK_SELL", "7.8"},
                                     {"RATE_USD_HKD_STOCK_BUY", "7.9"},
                                     {"RATE_CNY_HKD_STOCK_SELL", "1.08"},
                                     {"RATE_CNY_HKD_STOCK_BUY", ""}});

}  // namespace main_testing
