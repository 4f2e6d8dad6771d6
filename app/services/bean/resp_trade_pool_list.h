// The securities-lending pool: the stocks that may be sold short, with
// their quotas.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "utils/json/json_record.h"

struct TradePoolList {
  QString stockname;
  QString stockcode;
  qint64 stockid = 0;
  QString currency;
  qint64 totalCredit = 0;      // total lending quota
  qint64 availableCredit = 0;  // available now
  QString startdate;
  QString enddate;
  QString innercode;           // "" when the server leaves it out

  // Local: the highlighted row.
  bool selected = false;

  template <class V>
  void fields(V& v) {
    v.text("stockname", stockname);
    v.text("stockcode", stockcode);
    v.integer("stockid", stockid);
    v.text("currency", currency);
    v.integer("totalCredit", totalCredit);
    v.integer("availableCredit", availableCredit);
    v.text("startdate", startdate);
    v.text("enddate", enddate);
    v.text("innercode", innercode, "");
  }
  JSON_RECORD(TradePoolList)
};

struct RespTradePoolList {
  QString code;
  QList<TradePoolList> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespTradePoolList)
};
