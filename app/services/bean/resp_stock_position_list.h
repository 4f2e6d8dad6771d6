// The stock positions of the trading account (the reply of the holdings
// query). The main shell keeps them by inner code and fills the local fields
// from live prices and exchange rates.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "utils/json/json_record.h"

struct StockPositionInfo {
  QString no;                 // position number; the default order compares it as text
  QString contractNo;         // stock code
  QString contractName;
  qint64 openType = 0;        // 1 long; anything else short
  QString openTypeStr;
  double currentPrice = 0;    // 0: no price yet
  double rangeNum = 0;
  double num = 0;
  QString currency;
  double avgPrice = 0;
  qint64 holdCount = 0;
  double holdYk = 0;
  qint64 availableCount = 0;  // quantity that may be closed
  QString marketCode;
  double totalValue = 0;
  qint64 stockId = 0;
  qint64 type = 0;            // 1 Hong Kong, 2 US, 3 Shanghai/Shenzhen
  QString innerCode;
  qint64 beginCount = 0;
  double hkdTotalValue = 0;   // cost in HKD at the opening day's rate
  qint64 stockType = 0;       // 4 and 5: growth boards; 5: STAR Market
  double marginRate = 0;      // fraction
  double lastprice = 0;       // previous close
  double todaybuyvalue = 0;

  // Local: computed by the main shell, never read or written.
  double todayYk = 0;
  double ykRate = 0;
  double baseTotalValue = 0;
  double hkdHoldYk = 0;
  bool selected = false;

  template <class V>
  void fields(V& v) {
    v.text("no", no);
    v.text("contractNo", contractNo);
    v.text("contractName", contractName);
    v.integer("openType", openType);
    v.text("openTypeStr", openTypeStr);
    v.number("currentPrice", currentPrice, 0);
    v.number("rangeNum", rangeNum);
    v.number("num", num);
    v.text("currency", currency);
    v.number("avgPrice", avgPrice, 0);
    v.integer("holdCount", holdCount, 0);
    v.number("holdYk", holdYk, 0);
    v.integer("availableCount", availableCount);
    v.text("marketCode", marketCode);
    v.number("totalValue", totalValue, 0);
    v.integer("stockId", stockId);
    v.integer("type", type);
    v.text("innerCode", innerCode);
    v.integer("beginCount", beginCount);
    v.number("hkdTotalValue", hkdTotalValue, 0);
    v.integer("stockType", stockType);
    v.number("marginRate", marginRate, 0);
    v.number("lastprice", lastprice, 0);
    v.number("todaybuyvalue", todaybuyvalue, 0);
  }
  JSON_RECORD(StockPositionInfo)
};

struct RespStockPositionList {
  QString code;
  QList<StockPositionInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespStockPositionList)
};
