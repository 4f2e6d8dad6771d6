// Capital-flow replies: deposits, withdrawals, fees, profit and loss,
// transfers, exchanges, dividends, interest and option cash, one entry per
// movement of money.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

#include "utils/json/json_record.h"

// One capital-flow entry. Every key may be absent; the kinds of entry fill
// different keys (transfers the two accounts, fees and profits the order and
// deal, exchanges the target amount). A present value of another kind fails.
struct FundDetailsInfo {
  std::optional<int> status;
  // "成功", "入账中", "失败", "拒绝", "处理中", "待审核", "登记", "审核中" ...
  std::optional<QString> statusStr;
  std::optional<QString> createDate;
  std::optional<QString> currency;
  // A decimal number as text.
  std::optional<QString> money;
  std::optional<QString> checkdate;
  std::optional<QString> targetAccount;
  std::optional<QString> sourceAccount;
  std::optional<QString> orderNo;
  std::optional<QString> dealNo;
  std::optional<QString> typestr;
  std::optional<QString> tradeTime;
  std::optional<QString> mark;
  std::optional<QString> stockName;
  std::optional<QString> stockCode;
  // The amount received in `targetCurrency` (exchanges), or the amount of a
  // dividend, interest or option entry.
  std::optional<QString> targetMoney;
  std::optional<QString> targetCurrency;
  int type = 0;
  // 2: the money left the account (shown with a leading "-").
  int direction = 0;

  // The server sends the review time after the amount and the type text
  // after the deal number; the writer puts the review time after the two
  // accounts and the type text after the remark. The reader looks keys up by
  // name, so its order only decides which bad value is reported first.
  template <class V>
  void fields(V& v) {
    constexpr bool writing = Json::isWriter<V>;
    v.integer("status", status);
    v.text("statusStr", statusStr);
    v.text("createDate", createDate);
    v.text("currency", currency);
    v.text("money", money);
    if constexpr (!writing) v.text("checkdate", checkdate);
    v.text("targetAccount", targetAccount);
    v.text("sourceAccount", sourceAccount);
    if constexpr (writing) v.text("checkdate", checkdate);
    v.text("orderNo", orderNo);
    v.text("dealNo", dealNo);
    if constexpr (!writing) v.text("typestr", typestr);
    v.text("tradeTime", tradeTime);
    v.text("mark", mark);
    if constexpr (writing) v.text("typestr", typestr);
    v.text("stockName", stockName);
    v.text("stockCode", stockCode);
    v.text("targetMoney", targetMoney);
    v.text("targetCurrency", targetCurrency);
    v.integer("type", type, 0);
    v.integer("direction", direction, 0);
  }
  JSON_RECORD(FundDetailsInfo)
};

// The whole reply of a capital-flow query. Read only from a successful reply;
// `data` is a list of entries, and an absent or null `data` is an empty
// list: a range without movements empties the list rather than being lost.
struct RespFundDetails {
  // A text as sent, any other value in its text form, "null" when absent.
  QString code;
  QString msg;
  QList<FundDetailsInfo> data;

  template <class V>
  void fields(V& v) {
    v.code("code", code);
    v.text("msg", msg, "");
    v.list("data", data, {});
  }
  JSON_RECORD(RespFundDetails)
};
