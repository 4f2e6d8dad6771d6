// The trade summary (orders totalled per stock and day): its body, its rows,
// and the parameters of the three history export links.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqStockOrderHzList {
  std::optional<QString> startTime;  // yyyy-MM-dd
  std::optional<QString> endTime;
  std::optional<QString> codeOrname;
  std::optional<QString> userid;     // the local user's id in decimal

  template <class V>
  void fields(V& v) {
    v.text("startTime", startTime);
    v.text("endTime", endTime);
    v.text("codeOrname", codeOrname);
    v.text("userid", userid);
  }
  JSON_REQUEST_RECORD(ReqStockOrderHzList)
};

// One summary row. The server is loose with the kinds of most values, so
// they are kept as text: a missing one reads "null" (or "" for the plain
// texts); only the direction text is required. The writer puts `name` before
// `money`, so the fields are declared in that order (the reader looks keys up
// by name and does not care).
struct StockHzInfoModel {
  QString cny;           // currency
  QString code;
  QString commodityid;
  QString marketCode;
  QString date;
  QString name;
  QString money;         // traded amount
  QString num;
  QString price;         // average price
  QString tradeType;
  QString tradeTypeName;
  QString yk;            // profit or loss, read back as a decimal by the list
  QString innerCode;

  template <class V>
  void fields(V& v) {
    v.text("cny", cny, "");
    v.text("code", code, "");
    v.anyText("commodityid", commodityid);
    v.anyText("marketCode", marketCode);
    v.text("date", date, "");
    v.text("name", name, "");
    v.anyText("money", money);
    v.anyText("num", num);
    v.anyText("price", price);
    v.anyText("tradeType", tradeType);
    v.text("tradeTypeName", tradeTypeName);
    v.anyText("yk", yk);
    v.text("innerCode", innerCode, "");
  }
  JSON_RECORD(StockHzInfoModel)
};

// Query parameters of the export links of the order history, the trade
// summary and the deal history (note `codeOrName` with a capital N here).
struct ReqTradeExport {
  std::optional<QString> dateStart;
  std::optional<QString> dateEnd;
  std::optional<QString> codeOrName;
  std::optional<QString> userid;

  template <class V>
  void fields(V& v) {
    v.text("dateStart", dateStart);
    v.text("dateEnd", dateEnd);
    v.text("codeOrName", codeOrName);
    v.text("userid", userid);
  }
  JSON_REQUEST_RECORD(ReqTradeExport)
};
