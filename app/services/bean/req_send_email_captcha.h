// Asks the server to mail a verification code to an address.
#pragma once

#include <QString>
#include <optional>

#include "services/bean/json_record.h"

struct ReqSendEmailCaptcha {
  std::optional<QString> email;

  template <class V>
  void fields(V& v) {
    v.text("email", email);
  }
  JSON_REQUEST_RECORD(ReqSendEmailCaptcha)
};
