// The deal query: its body and its rows (one fill each).
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "utils/json/json_record.h"

// Body of the deal query; a field left unset is written as null, not dropped.
struct ReqStockOrderDealList {
  std::optional<QString> startDate;  // yyyy-MM-dd
  std::optional<QString> endDate;
  std::optional<QString> codeOrname;

  template <class V>
  void fields(V& v) {
    v.text("startDate", startDate);
    v.text("endDate", endDate);
    v.text("codeOrname", codeOrname);
  }
  JSON_REQUEST_RECORD(ReqStockOrderDealList)
};

// One fill. fields() names no defaults, so a row that lacks a key or sends another kind does not
// read; the zeros here are only the values before reading.
struct StockOrderDealInfo {
  qint64 dealNo = 0;
  QString contractNo;
  qint64 tradeFlag = 0;
  QString tradeFlagStr;
  qint64 tradeNums = 0;
  double sxf = 0;         // fee
  double tradePrice = 0;
  double yk = 0;          // profit or loss of the fill
  QString tradeTime;
  QString contractName;
  QString currency;
  QString marketCode;
  qint64 marketType = 0;
  qint64 stockId = 0;
  QString innerCode;

  template <class V>
  void fields(V& v) {
    v.integer("dealNo", dealNo);
    v.text("contractNo", contractNo);
    v.integer("tradeFlag", tradeFlag);
    v.text("tradeFlagStr", tradeFlagStr);
    v.integer("tradeNums", tradeNums);
    // Fee, price and profit are read as numbers, so 12 and 12.5 both fit; the quantity above is
    // read as an integer.
    v.number("sxf", sxf);
    v.number("tradePrice", tradePrice);
    v.number("yk", yk);
    v.text("tradeTime", tradeTime);
    v.text("contractName", contractName);
    v.text("currency", currency);
    v.text("marketCode", marketCode);
    v.integer("marketType", marketType);
    v.integer("stockId", stockId);
    v.text("innerCode", innerCode);
  }
  JSON_RECORD(StockOrderDealInfo)
};

// The code must be text: "0" reads, a bare 0 does not.
struct RespStockOrderDealList {
  QString code;
  QList<StockOrderDealInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    // No default is given, so an absent list fails the reply instead of passing for a range
    // without deals.
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespStockOrderDealList)
};
