// Query records of the four market-data GETs. Each writes its query
// parameters in the order the server lists them.
//
// businType: 2 Shanghai/Shenzhen, 5 Hong Kong, 6 US.
// isDelay: 0 for delayed quotes, 1 for real-time ones (the preference
// is_delay_market; MarketApi::isDelay() gives the value for now).
#pragma once

#include <QString>

#include "utils/json/json_record.h"

// "HqQueryApi/GetTick".
struct ReqStockTick {
  int businType = 0;
  // One inner code, or several each followed by ",".
  QString contractNo;
  int tickType = 1;
  int isDelay = 0;

  template <class V>
  void fields(V& v) {
    v.integer("businType", businType);
    v.text("contractNo", contractNo);
    v.integer("tickType", tickType);
    v.integer("isDelay", isDelay);
  }
  JSON_REQUEST_RECORD(ReqStockTick)
};

// "HqQueryApi/GetCurrentKline".
struct ReqStockKLine {
  int businType = 0;
  // One inner code.
  QString contractNo;
  // The bar period chosen on the chart.
  int klineType = 0;
  // The number of bars asked for.
  int limit = 0;
  int isDelay = 0;

  template <class V>
  void fields(V& v) {
    v.integer("businType", businType);
    v.text("contractNo", contractNo);
    v.integer("klineType", klineType);
    v.integer("limit", limit);
    v.integer("isDelay", isDelay);
  }
  JSON_REQUEST_RECORD(ReqStockKLine)
};

// "HqQueryApi/GetCurrentFenShi".
struct ReqStockMinute {
  int businType = 0;
  QString contractNo;
  int isDelay = 0;

  template <class V>
  void fields(V& v) {
    v.integer("businType", businType);
    v.text("contractNo", contractNo);
    v.integer("isDelay", isDelay);
  }
  JSON_REQUEST_RECORD(ReqStockMinute)
};

// "HqQueryApi/GetMainIndexMsg". The query puts isDelay first.
struct ReqStockMarketIndex {
  int marketType = 3;
  int isDelay = 0;

  template <class V>
  void fields(V& v) {
    v.integer("isDelay", isDelay);
    v.integer("marketType", marketType);
  }
  JSON_REQUEST_RECORD(ReqStockMarketIndex)
};
