// The lines of a limit order's confirmation, as the order form fills them.
// The keys are those of the record's JSON writer, which the order flow does
// not use.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct TradeOrderModel {
  std::optional<QString> id;           // the stock's name; "" without a stock
  std::optional<QString> bankUser;     // the stock's code; "0" without a stock
  std::optional<QString> bankAccount;  // the price as typed
  std::optional<QString> bankName;     // the quantity and the word for shares
  std::optional<QString> swiftCode;    // the amount line

  template <class V>
  void fields(V& v) {
    v.text("id", id);
    v.text("bankUser", bankUser);
    v.text("bankAccount", bankAccount);
    v.text("bankName", bankName);
    v.text("swiftCode", swiftCode);
  }
  JSON_REQUEST_RECORD(TradeOrderModel)
};
