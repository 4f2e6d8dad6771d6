// The market label of a stock search row. What the search lists is the
// start-up caches' StockSearchIndex (pages/splash/stock_search_index.h).
#pragma once

#include <QString>

// The label of a market number: "沪深" for "101" and "102", "港股" for
// "103", "美股" for "104" to "106" (translated); empty for any other.
QString marketLabel(const QString& marketNo);
