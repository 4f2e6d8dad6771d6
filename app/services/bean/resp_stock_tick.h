// Quote rows: the reply of "HqQueryApi/GetTick". The keys are those of the
// pushed quote; the quote lists copy rows into the shared StockInfo records.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "utils/json/json_record.h"

// One quote snapshot of one instrument. Numbers are kept as sent.
struct TickInfo {
  // The instrument's inner code.
  QString ContractNo1;
  QString TAPIDTSTAMP;
  JsonNumber QOpeningPrice;
  JsonNumber QLastPrice;
  JsonNumber QHighPrice;
  JsonNumber QLowPrice;
  std::optional<JsonNumber> QTotalQty;
  std::optional<JsonNumber> QTotalTurnover;
  JsonNumber QAveragePrice;
  // Best first; a quantity that is not a whole number fails the reply.
  QList<JsonNumber> QBidPrice;
  QList<qint64> QBidQty;
  QList<JsonNumber> QAskPrice;
  QList<qint64> QAskQty;
  JsonNumber QChangeRate;
  JsonNumber QChangeValue;
  JsonNumber QPreClosingPrice;
  std::optional<JsonNumber> QTurnoverRatio;
  // Declared here; the server's order (and so the reader's and the writer's)
  // puts it after QEntrustRate.
  std::optional<JsonNumber> QAmplitude;
  JsonNumber QPeRate;
  JsonNumber QDynPbRate;
  std::optional<JsonNumber> QVolRatio;
  JsonNumber QCirculationAmount;
  JsonNumber QTotalShares;
  JsonNumber QMarketValue;
  QString QMoneyType;
  std::optional<JsonNumber> QEntrustRate;
  JsonNumber QLimitUpPrice;
  JsonNumber QLimitDownPrice;

  template <class V>
  void fields(V& v) {
    v.text("ContractNo1", ContractNo1);
    v.text("TAPIDTSTAMP", TAPIDTSTAMP, "");
    v.number("QOpeningPrice", QOpeningPrice, 0);
    v.number("QLastPrice", QLastPrice, 0);
    v.number("QHighPrice", QHighPrice, 0);
    v.number("QLowPrice", QLowPrice, 0);
    v.number("QTotalQty", QTotalQty);
    v.number("QTotalTurnover", QTotalTurnover);
    v.number("QAveragePrice", QAveragePrice, 0);
    v.list("QBidPrice", QBidPrice, {});
    v.list("QBidQty", QBidQty, {});
    v.list("QAskPrice", QAskPrice, {});
    v.list("QAskQty", QAskQty, {});
    v.number("QChangeRate", QChangeRate, 0);
    v.number("QChangeValue", QChangeValue, 0);
    v.number("QPreClosingPrice", QPreClosingPrice, 0);
    v.number("QTurnoverRatio", QTurnoverRatio);
    v.number("QPeRate", QPeRate, 0);
    v.number("QDynPbRate", QDynPbRate, 0);
    v.number("QVolRatio", QVolRatio);
    v.number("QCirculationAmount", QCirculationAmount, 0);
    v.number("QTotalShares", QTotalShares, 0);
    v.number("QMarketValue", QMarketValue, 0);
    v.text("QMoneyType", QMoneyType, "");
    v.number("QEntrustRate", QEntrustRate);
    v.number("QAmplitude", QAmplitude);
    v.number("QLimitUpPrice", QLimitUpPrice, 0);
    v.number("QLimitDownPrice", QLimitDownPrice, 0);
  }
  JSON_RECORD(TickInfo)
};

// The code is a number here (0 is success): a text code fails the read.
struct RespStockTick {
  qint64 code = 0;
  QString msg;
  // The number of rows the server reports; carried.
  qint64 count = 0;
  QList<TickInfo> data;

  template <class V>
  void fields(V& v) {
    v.integer("code", code);
    v.text("msg", msg);
    v.integer("count", count);
    v.list("data", data);
  }
  JSON_RECORD(RespStockTick)
};
