// Grants or revokes the automatic trading-account login; the server checks
// the trading password either way.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqLoginAuthorization {
  // Lower-case hex MD5 of the trading password.
  std::optional<QString> pwd;

  static ReqLoginAuthorization withPassword(const QString& tradingPassword);

  template <class V>
  void fields(V& v) {
    v.text("pwd", pwd);
  }
  JSON_REQUEST_RECORD(ReqLoginAuthorization)
};
