// Exchange-rate look-ups into HKD from the start-up rate map. A rate the house
// did not give is unknown: a name the table lacks, or whose value text is
// empty, unreadable or not a positive number, gives nothing, never 1, so a
// figure that needs it is unknown too ("--") and a check that needs it
// refuses. Only a currency valued in itself (HKD into HKD) is 1.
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
// anything else trades in HKD and gives 1) into HKD.
std::optional<double> getSellRate(int stockType, const RateMap& rates);
// The rate of buying a stock of `stockType` with HKD.
std::optional<double> getBuyRate(int stockType, const RateMap& rates);
// "RATE_" + from + "_" + to + "_STOCK_" + side in `rates` (the start-up rate
// map): "CNH", "HKD", "SELL" -> RATE_CNH_HKD_STOCK_SELL.
std::optional<double> getOptionRate(const QString& from, const QString& to, const QString& side,
                                    const RateMap& rates);
// The named rate in `rates` when the table knows it: a positive number.
std::optional<double> rateValue(const RateMap& rates, const QString& name);

// The table a rate reply stands for, the first entry of a name winning. It
// replaces the application's table as a whole: a rate the reply lacks, or
// gives without a usable value, is unknown from then on, never an older
// figure and never 1.
RateMap rateMapOf(const QList<RateInfo>& reply);
