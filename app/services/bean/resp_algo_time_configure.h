// The algorithmic-order configuration: child-order intervals and quantity
// limits per kind, each a decimal integer in text or null (the order forms
// then use their own defaults).
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct AlgoTimeInfo {
  std::optional<QString> twaptime;         // seconds between TWAP child orders
  std::optional<QString> vwaptime;
  std::optional<QString> triggertime;
  std::optional<QString> twapNumLimit;     // largest TWAP child order
  std::optional<QString> vwapNumLimit;
  std::optional<QString> triggerNumLimit;  // largest trigger order

  template <class V>
  void fields(V& v) {
    v.text("twaptime", twaptime);
    v.text("vwaptime", vwaptime);
    v.text("triggertime", triggertime);
    v.text("twapNumLimit", twapNumLimit);
    v.text("vwapNumLimit", vwapNumLimit);
    v.text("triggerNumLimit", triggerNumLimit);
  }
  JSON_RECORD(AlgoTimeInfo)
};

struct RespAlgoTimeConfigure {
  std::optional<QString> code;
  std::optional<QString> msg;
  AlgoTimeInfo data;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.text("msg", msg);
    v.record("data", data);
  }
  JSON_RECORD(RespAlgoTimeConfigure)
};
