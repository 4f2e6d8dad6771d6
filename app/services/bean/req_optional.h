// Bodies of the watchlist and trading-periods calls: one instrument each,
// named by its id in decimal text form; `types` / `type` is 3 from every caller.
#pragma once

#include <QString>

#include "services/bean/json_record.h"

// "FinanceAppAPI/trade/addOptionalCommodity".
struct ReqAddOptional {
  int types = 3;
  QString id;

  template <class V>
  void fields(V& v) {
    v.integer("types", types);
    v.text("id", id);
  }
  JSON_REQUEST_RECORD(ReqAddOptional)
};

// "FinanceAppAPI/trade/deleteOptionalCommodity".
struct ReqDeleteOptional {
  int types = 3;
  QString id;

  template <class V>
  void fields(V& v) {
    v.integer("types", types);
    v.text("id", id);
  }
  JSON_REQUEST_RECORD(ReqDeleteOptional)
};

// "FinanceAppAPI/trade/queryHaveAddOptionalCommodity".
struct ReqIsOptional {
  int types = 3;
  QString id;

  template <class V>
  void fields(V& v) {
    v.integer("types", types);
    v.text("id", id);
  }
  JSON_REQUEST_RECORD(ReqIsOptional)
};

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
