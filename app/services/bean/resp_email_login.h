// The reply of the e-mail login and of the user-info query, read whole.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"
#include "services/bean/mobile_login_info.h"

struct RespEmailLogin {
  // Text or absent: a numeric code does not read here.
  std::optional<QString> code;
  std::optional<QString> msg;
  // Must be an object.
  MobileLoginInfo data;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.text("msg", msg);
    v.record("data", data);
  }
  JSON_RECORD(RespEmailLogin)
  friend bool operator==(const RespEmailLogin&, const RespEmailLogin&) = default;
};
