// The option screens' rate look-up in the splash controller's start-up rate
// map, with the rules of rateValue() (common/tool/rate_util.h).
#pragma once

#include <QString>

// "RATE_" + from + "_" + to + "_STOCK_" + side ("CNH", "HKD", "SELL" ->
// RATE_CNH_HKD_STOCK_SELL); 1 while no splash controller is registered.
double getOptionRate(const QString& from, const QString& to, const QString& side);
