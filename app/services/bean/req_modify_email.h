// Changes the user's e-mail address to one that has received a code.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqModifyEmail {
  // The new address.
  std::optional<QString> mail;
  // The code mailed to the new address.
  std::optional<QString> code;

  template <class V>
  void fields(V& v) {
    v.text("mail", mail);
    v.text("code", code);
  }
  JSON_REQUEST_RECORD(ReqModifyEmail)
};
