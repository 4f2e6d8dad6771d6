// The exchange rates: the reply of "FinanceAppAPI/trade/queryRate".
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

struct RateInfo {
  // "RATE_" + currency + "_" + currency + "_STOCK_" + "BUY" or "SELL".
  QString name;
  // A decimal number as text, kept as sent (the rate look-ups take "" or
  // any text that is no positive number for an unknown rate).
  QString value;

  template <class V>
  void fields(V& v) {
    v.text("name", name);
    v.text("value", value);
  }
  JSON_RECORD(RateInfo)
};

struct RespRate {
  QString code;
  QList<RateInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespRate)
};
