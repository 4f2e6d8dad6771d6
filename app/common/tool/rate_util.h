// Exchange-rate look-ups into HKD from a rate map (the option rates of the
// splash's own map are in pages/splash/option_rate.h). A rate that is
// missing, or whose value text is empty, counts as 1 (the currency is valued
// one to one); so does a value text that is not a decimal number.
#pragma once

#include <QString>

#include "services/bean/resp_rate.h"
#include "utils/common/linked_map.h"

using RateMap = LinkedMap<QString, RateInfo>;

// The rate of selling a stock of `stockType` (2 US, 3 Shanghai/Shenzhen;
// anything else is HKD and gives 1) into HKD.
double getSellRate(int stockType, const RateMap& rates);
// The rate of buying a stock of `stockType` with HKD.
double getBuyRate(int stockType, const RateMap& rates);
// The named rate in `rates`, with the rules above.
double rateValue(const RateMap& rates, const QString& name);
