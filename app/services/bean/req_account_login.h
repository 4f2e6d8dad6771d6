// The trading-account sign-in request.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqAccountLogin {
  // The stock trading account, the only kind this client logs in.
  static constexpr int kStockAccount = 3;

  std::optional<int> type = kStockAccount;
  std::optional<QString> account;
  // Lower-case hex MD5 of the trading password.
  std::optional<QString> pwd;

  static ReqAccountLogin withPassword(const QString& account, const QString& tradingPassword);

  template <class V>
  void fields(V& v) {
    v.integer("type", type);
    v.text("account", account);
    v.text("pwd", pwd);
  }
  JSON_REQUEST_RECORD(ReqAccountLogin)
};
