// Finds a stock of the start-up stock map by inner code, for the shared
// tools, which cannot reach the splash's map themselves. A service found
// through the locator: registerDefaultServices() puts the one that reads the
// map; tests put one of their own (Get::put<StockLookup>).
#pragma once

#include <QString>
#include <optional>

// Of a cached stock, what decides the decimals of its prices.
struct StockPriceKind {
  std::optional<int> stockType;  // the stock's sub-type, when the list gave one
  QString marketNo;              // "101", "102", "103", ...
};

class StockLookup {
 public:
  virtual ~StockLookup() = default;

  // By default nothing is found.
  virtual std::optional<StockPriceKind> find(const QString& innerCode);

  // The registered lookup (the default when none is).
  static StockLookup& instance();
};
