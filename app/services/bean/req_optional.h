// Bodies of the watchlist and trading-periods calls: one instrument each,
// named by its id in decimal text form; `types` / `type` is 3 from every caller.
#pragma once

#include <QString>

#include "utils/json/json_record.h"

// One instrument of the watchlist calls: the bodies of
// "FinanceAppAPI/trade/addOptionalCommodity", ".../deleteOptionalCommodity"
// and ".../queryHaveAddOptionalCommodity" are the same record.
struct ReqOptionalStock {
  int types = 3;
  QString id;

  template <class V>
  void fields(V& v) {
    v.integer("types", types);
    v.text("id", id);
  }
  JSON_REQUEST_RECORD(ReqOptionalStock)
};
using ReqAddOptional = ReqOptionalStock;
using ReqDeleteOptional = ReqOptionalStock;
using ReqIsOptional = ReqOptionalStock;

// "FinanceAppAPI/trade/queryCommodityOpenTime". The reply's data is the text
// of the trading periods: "HH:mm-HH:mm" ranges joined by "|".
struct ReqTradeTime {
  int type = 3;
  QString id;

  template <class V>
  void fields(V& v) {
    v.integer("type", type);
    v.text("id", id);
  }
  JSON_REQUEST_RECORD(ReqTradeTime)
};
