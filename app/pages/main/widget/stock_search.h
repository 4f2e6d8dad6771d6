// What the title bar's stock search lists for a typed text, and the market
// label of a row. Suggestions come from the start-up stock map in memory;
// nothing is asked of a server and no index is kept between searches.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "pages/splash/splash_state.h"

class StockInfo;

// The listed stocks (kind 1; never indexes or hot plates) of `stocks`, in the
// map's order, matching the lower-cased `text`, in three runs appended one
// after the other: code (lower-cased) contains it; name (lower-cased)
// contains it; the pinyin search text, as stored, contains it. A stock that
// matches in several runs appears once in each. An empty text gives none;
// there is no limit on the length of the list.
QList<std::shared_ptr<StockInfo>> stockSuggestions(const StockMap& stocks, const QString& text);

// The label of a market number: "沪深" for "101" and "102", "港股" for
// "103", "美股" for "104" to "106" (translated); empty for any other.
QString marketLabel(const QString& marketNo);
