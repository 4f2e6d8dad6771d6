// The splash controller's state, and with it the process-wide caches filled
// once at start-up: the splash route stays at the bottom of the route stack,
// so every screen finds them through Get::find<SplashLogic>().state().
//
// The stock maps hold the very StockInfo objects of the stock-list reply:
// one instrument is one object in every map that holds it, and a quote merged
// into it reaches every holder. In every map the first entry of a key wins;
// the maps are never cleared. Only rateMaps is replaced as a whole, by the
// screens that query fresh rates.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "services/bean/load_init_config.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_market.h"
#include "pages/splash/stock_search_index.h"
#include "services/bean/stock_info.h"
#include "utils/common/linked_map.h"

// The start-up requests the splash can ask again after a failure.
enum class StartupStep { ServicesConfig, StockList, Markets, Rates, AccountOptions };

struct SplashState {
  // By inner code: every stock (kind 1), index (kind 2) and hot plate (kind 3).
  StockMap stockListMaps;
  // Stocks by type: 1 Hong Kong, 3 Shanghai/Shenzhen, 2 US.
  StockMap hkStockListMaps;
  StockMap hsStockListMaps;
  // Stocks by market number: "101", "102", "104", "105", "106".
  StockMap hStockListMaps;
  StockMap sStockListMaps;
  StockMap usStockListMaps;
  StockMap mStockListMaps;
  StockMap nyStockListMaps;
  StockMap naStockListMaps;
  // Hot plates (kind 3) and indexes (kind 2).
  StockMap hotPlateListMaps;
  StockMap stockIndexListMaps;
  // The stock search over stockListMaps, laid out as the stock list is filed.
  StockSearchIndex stockSearchIndex;
  // Exchange rates by name ("RATE_USD_HKD_STOCK_SELL", ...).
  LinkedMap<QString, RateInfo> rateMaps;
  // Markets by id (the market number).
  LinkedMap<QString, StockMarketInfo> marketMaps;

  // Which of the four start-up loads are in.
  bool stockLoaded = false;
  bool marketLoaded = false;
  bool rateLoaded = false;
  bool loadInitLoaded = false;
  // The bar in per cent: 0, 25, 55, 75 or 100 for none to all four loads.
  int progress = 0;
  // The steps whose request failed and that nothing has made good since, in
  // the order they failed; while there are any the splash offers a retry.
  QList<StartupStep> failedSteps;
  // The account-opening option lists (bank types, countries) once loaded.
  std::optional<LoadInitConfig> loadInitConfig;
};
