// What the trading-account login and the authorised login return.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

// The fields are optional so that an unset value stays distinct from 0 or an empty text; test one
// before dereferencing it. Two records compare equal only when the same fields are set, to equal
// values.
struct AccountLoginInfo {
  std::optional<QString> token;
  std::optional<qint64> type;
  std::optional<qint64> futuresUserId;
  std::optional<QString> accountNo;
  std::optional<qint64> followNo;
  std::optional<qint64> accountCate;
  std::optional<qint64> applyId;
  // 1: the main shell reminds of a financing expiry.
  std::optional<qint64> expireRemind;
  std::optional<QString> expireDate;

  // The quoted keys, not the member names, are what the JSON carries, so a member can be renamed
  // freely but a key cannot.
  template <class V>
  void fields(V& v) {
    v.text("token", token);
    v.integer("type", type);
    v.integer("futuresUserId", futuresUserId);
    v.text("accountNo", accountNo);
    v.integer("followNo", followNo);
    v.integer("accountCate", accountCate);
    v.integer("applyId", applyId);
    v.integer("expireRemind", expireRemind);
    v.text("expireDate", expireDate);
  }
  JSON_RECORD(AccountLoginInfo)
  friend bool operator==(const AccountLoginInfo&, const AccountLoginInfo&) = default;
};
