// One trade of the stock page's list of trades, built from a pushed quote
// whose last quantity is above 0. It has no JSON form.
#pragma once

#include <QString>

struct StockDetailInfo {
  // The quote's time stamp text.
  QString time;
  double lastQty = 0;
  double lastPrice = 0;
};
