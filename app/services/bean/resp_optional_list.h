// The watchlist: the reply of "FinanceAppAPI/trade/queryUserOptionalCommodity".
// The watchlist screen uses only the group of type 3.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

// One instrument on the watchlist; every key is required.
struct OptionalInfo {
  qint64 id = 0;
  QString name;
  QString code;
  // The key into the start-up stock map.
  QString innerCode;
  QString marketNo;
  // 1 Hong Kong, 2 US, 3 Shanghai/Shenzhen.
  int type = 0;
  double lastPrice = 0;
  // A price: taken whole or with decimals alike.
  double closePrice = 0;
  double riseNum = 0;
  double risePercent = 0;
  int state = 0;
  qint64 modifyTime = 0;
  int stockType = 0;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("name", name);
    v.text("code", code);
    v.text("innerCode", innerCode);
    v.text("marketNo", marketNo);
    v.integer("type", type);
    v.number("lastPrice", lastPrice);
    v.number("closePrice", closePrice);
    v.number("riseNum", riseNum);
    v.number("risePercent", risePercent);
    v.integer("state", state);
    v.integer("modifyTime", modifyTime);
    v.integer("stockType", stockType);
  }
  JSON_RECORD(OptionalInfo)
};

struct OptionalList {
  int type = 0;
  QList<OptionalInfo> list;

  template <class V>
  void fields(V& v) {
    v.integer("type", type);
    v.list("list", list);
  }
  JSON_RECORD(OptionalList)
};

struct RespOptionalList {
  QString code;
  QList<OptionalList> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespOptionalList)
};
