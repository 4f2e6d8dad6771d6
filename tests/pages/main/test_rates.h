// Rate maps, and the HKD unit asset the server sends, for the position and
// asset tests.
#pragma once

#include <initializer_list>
#include <utility>

#include "common/tool/rate_util.h"
#include "services/bean/resp_unit_asset.h"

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

// An HKD unit asset with every amount the server sends set apart.
inline UnitAssetInfo hkdAsset() {
  UnitAssetInfo a;
  a.currency = QStringLiteral("HKD");
  a.realcash = 100000;
  a.frozencash = 1000;
  a.wtbzj = 500;
  a.lastdaycash = 90000;
  a.todayDeposit = 5000;
  a.todayWithdrawal = 2000;
  a.lastdayFrozenCash = 300;
  a.transfercash = 100;
  a.netIncome = 80000;
  a.totalTransfercash = 400;
  return a;
}

}  // namespace main_testing
