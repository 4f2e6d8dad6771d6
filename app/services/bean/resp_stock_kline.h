// K-line and intraday replies ("HqQueryApi/GetCurrentKline",
// "HqQueryApi/GetCurrentFenShi"). The data are texts that the chart code
// parses: one bar per K-line item; all points of the day in the first
// intraday item.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

struct KLineStrInfo {
  QString strkline;

  template <class V>
  void fields(V& v) {
    v.text("strkline", strkline);
  }
  JSON_RECORD(KLineStrInfo)
};

struct MinuteStrInfo {
  QString strkline;

  template <class V>
  void fields(V& v) {
    v.text("strkline", strkline);
  }
  JSON_RECORD(MinuteStrInfo)
};

// `code` takes any value in its text form (0 reads "0"), "null" when absent.
struct RespStockKLine {
  QString code;
  QList<KLineStrInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.code("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespStockKLine)
};

struct RespStockMinute {
  QString code;
  QList<MinuteStrInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.code("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespStockMinute)
};
