// The main indexes: the reply of "HqQueryApi/GetMainIndexMsg", copied by the
// main shell into the index records of the status-bar tickers.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

struct IndexInfo {
  // The index's inner code.
  QString code;
  double lastPrice = 0;
  double changeValue = 0;
  double changeRate = 0;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.number("lastPrice", lastPrice);
    v.number("changeValue", changeValue);
    v.number("changeRate", changeRate);
  }
  JSON_RECORD(IndexInfo)
};

struct StockMarketIndexInfo {
  QList<IndexInfo> indexInfos;

  template <class V>
  void fields(V& v) {
    v.list("indexInfos", indexInfos);
  }
  JSON_RECORD(StockMarketIndexInfo)
};

// The code is a number here (0 is success): a text code fails the read.
struct RespStockMarketIndex {
  qint64 code = 0;
  QString msg;
  StockMarketIndexInfo data;

  template <class V>
  void fields(V& v) {
    v.integer("code", code);
    v.text("msg", msg);
    v.record("data", data);
  }
  JSON_RECORD(RespStockMarketIndex)
};
