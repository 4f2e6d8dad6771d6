// Changes the user's phone number.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqModifyMobile {
  std::optional<QString> mobile;
  // The chosen area code.
  std::optional<QString> mobileType;
  // The code mailed to the user.
  std::optional<QString> code;

  template <class V>
  void fields(V& v) {
    v.text("mobile", mobile);
    v.text("mobileType", mobileType);
    v.text("code", code);
  }
  JSON_REQUEST_RECORD(ReqModifyMobile)
};
