// The reply of the trading-account login and of the authorised login, read
// whole.
#pragma once

#include <QString>
#include <optional>

#include "services/bean/account_login_info.h"
#include "utils/json/json_record.h"

struct RespAccountLogin {
  // Text or absent: a numeric code does not read here.
  std::optional<QString> code;
  std::optional<QString> msg;
  // Must be an object.
  AccountLoginInfo data;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.text("msg", msg);
    v.record("data", data);
  }
  JSON_RECORD(RespAccountLogin)
  friend bool operator==(const RespAccountLogin&, const RespAccountLogin&) = default;
};
