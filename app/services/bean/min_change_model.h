// A stock's trading rules (lot size, quantity and amount limits, price
// steps, margin ratio, whether it trades now) and the query that asks for
// them.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "utils/json/json_record.h"

struct ReqMinChange {
  std::optional<QString> id;  // the stock's numeric id in decimal

  template <class V>
  void fields(V& v) {
    v.text("id", id);
  }
  JSON_REQUEST_RECORD(ReqMinChange)
};

struct MinChangeModel {
  // What a price-step lookup fails with when a bound or a step is not a number.
  static constexpr const char* kInvalidDouble = "Invalid double";

  qint64 configId = 0;
  QString currency = QStringLiteral("CNY");
  qint64 handsNum = 100;     // lot size
  qint64 maxNum = 1000000;   // largest order amount (price x quantity)
  qint64 maxValue = 100000;  // largest order quantity
  qint64 minValue = 100;     // smallest order quantity
  qint64 qifiState = 0;      // non-zero: traded through the QFII channel
  qint64 stockType = 1;      // 5: STAR Market
  QString minUnitStr;        // price steps, "lo,hi,step;..."
  qint64 isTradeTime = 0;    // 0 not now; 2 only through QFII; other values: now
  double rate = 0;           // margin ratio as a fraction
  qint64 kynum = 0;          // sellable beyond the position's closable quantity

  // The server sends some keys in other spellings than the writer (the
  // console line of the sell forms) uses.
  template <class V>
  void fields(V& v) {
    v.integer("configId", configId, 0);
    v.text("currency", currency, "CNY");
    v.integer(Json::renamed("handsnum", "handsNum"), handsNum, 100);
    v.integer("maxNum", maxNum, 1000000);
    v.integer(Json::renamed("maxvalue", "maxValue"), maxValue, 100000);
    v.integer("minValue", minValue, 100);
    v.integer("qifiState", qifiState, 0);
    v.integer("stockType", stockType, 1);
    v.text("minUnitStr", minUnitStr, "");
    v.integer("isTradeTime", isTradeTime, 0);
    v.number(Json::renamed("marginRate", "rate"), rate);
    v.integer("kynum", kynum, 0);
  }
  JSON_RECORD(MinChangeModel)

  // The price step of `price` from a rule text "lo,hi,step;...": the step of
  // the first segment whose range holds the price (bounds inclusive); when
  // none does, or its step is 0, the step of the last segment; 0.01 when that
  // is 0 too or the last segment is not three parts. Segments of other than
  // three parts are skipped. Nothing when a bound or the chosen step is not a
  // number (the kInvalidDouble error): the stepper then leaves the price.
  static std::optional<double> getMinChangeResult(const QString& table, double price);
};
