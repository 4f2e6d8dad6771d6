// The user's quote subscription: the reply of "FinanceAppAPI/user/queryUserSub".
#pragma once

#include <QString>

#include "utils/json/json_record.h"

struct SubStockMarketInfo {
  int userType = 0;
  // 2 or 3: real-time quotes; any other value: delayed quotes.
  int open = 0;

  template <class V>
  void fields(V& v) {
    v.integer("userType", userType);
    v.integer("open", open);
  }
  JSON_RECORD(SubStockMarketInfo)
};

struct RespSubStockMarket {
  QString code;
  SubStockMarketInfo data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.record("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespSubStockMarket)
};
