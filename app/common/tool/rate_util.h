// Exchange-rate look-ups into HKD from the start-up rate map. A rate that is
// missing, or whose value text is empty, counts as 1 (the currency is valued
// one to one); so does a value text that is not a decimal number.
#pragma once

#include <QList>
#include <QString>
#include <optional>

// The rate record is a server record (services/bean/); these look-ups work on
// the table of them that start-up loads.
#include "services/bean/resp_rate.h"
#include "utils/common/linked_map.h"

using RateMap = LinkedMap<QString, RateInfo>;

// The rate of selling a stock of `stockType` (2 US, 3 Shanghai/Shenzhen;
// anything else is HKD and gives 1) into HKD.
double getSellRate(int stockType, const RateMap& rates);
// The rate of buying a stock of `stockType` with HKD.
double getBuyRate(int stockType, const RateMap& rates);
// "RATE_" + from + "_" + to + "_STOCK_" + side in `rates` (the start-up rate
// map): "CNH", "HKD", "SELL" -> RATE_CNH_HKD_STOCK_SELL.
double getOptionRate(const QString& from, const QString& to, const QString& side, const RateMap& rates);
// The named rate in `rates`, with the rules above.
double rateValue(const RateMap& rates, const QString& name);

// The table a fresh rate reply stands for, the first entry of a name
// winning, to replace `current` as a whole; nothing when the reply is not
// complete (empty, an entry without a name or whose value is not a positive
// number, or a name of `current` missing), so that a partial reply never
// leaves the application without rates it had.
std::optional<RateMap> completeRateMap(const QList<RateInfo>& reply, const RateMap& current);
