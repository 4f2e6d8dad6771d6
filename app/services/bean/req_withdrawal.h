// "FinanceAppAPI/charge/withdrawal": money paid out of the stock trading
// account to one of the client's withdrawal cards. The four keys go out in
// this order.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqWithdrawal {
  // The stock trading account's number; "" when its row holds none.
  std::optional<QString> accountNo;
  // The amount without its "," groups. Sent straight from the form it is the
  // text as typed ("1234." keeps its point); sent after the penalty
  // confirmation it is a JSON number. The house takes both.
  Json::ordered_json money;
  // The card's id, an integer.
  std::optional<qint64> bankId;
  // "HKD" or "CNH".
  std::optional<QString> currency;

  template <class V>
  void fields(V& v) {
    v.text("accountNo", accountNo);
    v.json("money", money);
    v.integer("bankId", bankId);
    v.text("currency", currency);
  }
  JSON_REQUEST_RECORD(ReqWithdrawal)
};
