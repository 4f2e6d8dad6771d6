// The order query: its body and its rows. This StockOrderInfo is the row of
// the order list; the trade socket's order input of the same name lives in
// namespace trade_socket and never meets it.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "utils/json/json_record.h"

// Body of the order query. Unset fields go as null.
struct ReqStockOrderList {
  static constexpr int kToday = 1;    // the orders of the day
  static constexpr int kHistory = 2;  // the order history

  std::optional<qint64> cancel;
  std::optional<qint64> type;
  std::optional<QString> startDate;   // yyyy-MM-dd
  std::optional<QString> endDate;
  std::optional<QString> codeOrname;
  std::optional<qint64> algoId;       // only the child orders of this algorithmic order

  template <class V>
  void fields(V& v) {
    v.integer("cancel", cancel);
    v.integer("type", type);
    v.text("startDate", startDate);
    v.text("endDate", endDate);
    v.text("codeOrname", codeOrname);
    v.integer("algoId", algoId);
  }
  JSON_REQUEST_RECORD(ReqStockOrderList)
};

struct StockOrderInfo {
  // Pending states may be cancelled; the list marks a row whose cancel is in
  // flight with kCancelling.
  static constexpr const char* kCancelling = "999";

  qint64 userId = 0;
  qint64 orderNo = 0;
  QString contractNo;
  qint64 tradeFlag = 0;
  QString tradeFlagStr;
  qint64 priceType = 0;
  double orderPrice = 0;
  double avgPrice = 0;       // 0 while nothing is filled
  qint64 orderAmount = 0;
  qint64 dealAmount = 0;
  QString orderDate;
  QString contractName;
  QString currency;
  QString status;            // "1" "2" "3" "4" "6" pending, "7" filled, "8" "9" cancelled
  QString statusStr;
  qint64 type = 0;
  QString typeStr;
  qint64 marketType = 0;
  qint64 stockId = 0;
  QString marketCode;
  QString innerCode;
  QString dModifyTime;       // time of the last fill
  qint64 businessType = 0;

  // Local: the row's tick box.
  bool selected = false;

  // The states from which an order may still be cancelled.
  bool isPending() const {
    return status == QLatin1String("1") || status == QLatin1String("2") || status == QLatin1String("3") ||
           status == QLatin1String("4") || status == QLatin1String("6");
  }

  template <class V>
  void fields(V& v) {
    v.integer("userId", userId);
    v.integer("orderNo", orderNo);
    v.text("contractNo", contractNo);
    v.integer("tradeFlag", tradeFlag);
    v.text("tradeFlagStr", tradeFlagStr);
    v.integer("priceType", priceType);
    v.number("orderPrice", orderPrice, 0);
    v.number("avgPrice", avgPrice, 0);
    v.integer("orderAmount", orderAmount);
    v.integer("dealAmount", dealAmount);
    v.text("orderDate", orderDate);
    v.text("contractName", contractName);
    v.text("currency", currency);
    v.text("status", status);
    v.text("statusStr", statusStr);
    v.integer("type", type);
    v.text("typeStr", typeStr);
    v.integer("marketType", marketType);
    v.integer("stockId", stockId);
    v.text("marketCode", marketCode);
    v.text("innerCode", innerCode);
    v.text("dModifyTime", dModifyTime);
    v.integer("businessType", businessType);
  }
  JSON_RECORD(StockOrderInfo)
};

struct RespStockOrderList {
  QString code;
  QList<StockOrderInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespStockOrderList)
};
