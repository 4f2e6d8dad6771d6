// Body of "FinanceAppAPI/user/sendMessage": the address to mail a
// verification code to.
#pragma once

#include <QString>

#include "utils/json/json_record.h"

struct ReqSendEmailCaptcha {
  QString email;

  template <class V>
  void fields(V& v) {
    v.text("email", email);
  }
  JSON_REQUEST_RECORD(ReqSendEmailCaptcha)
};
