// Rate look-ups for figures that must not guess: a rate the table lacks (or
// holds empty, unreadable or not positive) is unknown, and the figure that
// needs it is unknown too, never converted at 1.
#pragma once

#include <QString>
#include <optional>

#include "common/tool/rate_util.h"

// The named rate when `rates` knows it: a positive number.
std::optional<double> knownRate(const RateMap& rates, const QString& name);
// knownRate of "RATE_" + from + "_" + to + "_STOCK_" + side.
std::optional<double> knownOptionRate(const QString& from, const QString& to, const QString& side,
                                      const RateMap& rates);
