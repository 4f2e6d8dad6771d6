// One trading account of the signed-in user, as the login replies list them.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct UserAccountInfo {
  std::optional<QString> accountNo;
  // A decimal number as text; "3" is the stock account.
  std::optional<QString> accountType;
  // The status in words.
  std::optional<QString> statusStr;
  // A decimal number as text: "1" logged in, "0" not opened.
  std::optional<QString> status;

  template <class V>
  void fields(V& v) {
    v.text("accountNo", accountNo);
    v.text("accountType", accountType);
    v.text("statusStr", statusStr);
    v.text("status", status);
  }
  JSON_RECORD(UserAccountInfo)
  friend bool operator==(const UserAccountInfo&, const UserAccountInfo&) = default;
};
