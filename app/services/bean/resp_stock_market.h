// The markets: the reply of "FinanceAppAPI/trade/queryMarkets".
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

struct StockMarketInfo {
  // The market number, equal to StockInfo::marketNo and the key of the market
  // map; any other value is taken in its text form (101 reads "101", an
  // absent id "null").
  QString id;
  // Shown in the market list's "交易市场" column.
  QString name;
  QString code;
  int type = 0;
  int businessType = 0;
  // The market's delayed-quote state; carried.
  int delayedState = 0;

  template <class V>
  void fields(V& v) {
    v.anyText("id", id);
    v.text("name", name);
    v.text("code", code, "");
    v.integer("type", type, 0);
    v.integer("businessType", businessType, 0);
    v.integer("delayedState", delayedState, 0);
  }
  JSON_RECORD(StockMarketInfo)
};

struct RespStockMarket {
  QString code;
  QList<StockMarketInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespStockMarket)
};
