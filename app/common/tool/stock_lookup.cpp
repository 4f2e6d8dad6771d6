/*
 * Supplies a lookup that finds nothing, registered on first use when no other is.
 */
#include "common/tool/stock_lookup.h"

#include "platform/get.h"

std::optional<StockPriceKind> StockLookup::find(const QString&) { return std::nullopt; }

StockLookup& StockLookup::instance() {
  return platform::Get::findOrPut<StockLookup>([] { return new StockLookup; });
}
