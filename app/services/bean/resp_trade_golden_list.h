// The deposit notices still being credited.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "utils/json/json_record.h"

struct CurrencyMoneyInfo {
  static constexpr int kDeposited = 1;  // shown as "入金"; anything else "入账中"

  qint64 id = 0;
  // An amount: read like every amount, from a JSON integer or a decimal.
  double price = 0;
  QString chargeDate;
  QString currency;
  QString orderNo;   // notice number
  qint64 status = 0;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.number("price", price);
    v.text("chargeDate", chargeDate);
    v.text("currency", currency);
    v.text("orderNo", orderNo);
    v.integer("status", status);
  }
  JSON_RECORD(CurrencyMoneyInfo)
};

// Only `data` is read; the reply's code and message are left to the
// envelope.
struct RespTradeGoldenList {
  QList<CurrencyMoneyInfo> data;

  template <class V>
  void fields(V& v) {
    v.list("data", data);
  }
  JSON_RECORD(RespTradeGoldenList)
};
