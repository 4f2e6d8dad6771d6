// One trading account of a user as the local database keeps it: one row of
// the table UserTradeAccount, found by user id and account type. The JSON
// keys are the column names.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct MobileLoginInfo;
struct UserAccountInfo;

struct DBUserTradeAccount {
  std::optional<QString> accountNo;
  // 3: the stock trading account, the only type the application looks up.
  std::optional<qint64> accountType;
  // "已登录" after a trading-account login.
  std::optional<QString> statusStr;
  // 0 not opened, 1 logged in, any other value opened.
  std::optional<qint64> status;
  std::optional<qint64> userId;
  // From the trading-account login reply.
  std::optional<qint64> accountCate;
  std::optional<qint64> followNo;
  // The financing whose expiry is reminded, and when it expires.
  std::optional<qint64> applyId;
  // 1: remind the user of the financing's expiry when the main window opens.
  std::optional<qint64> expireRemind;
  std::optional<QString> expireDate;

  static constexpr qint64 kStockAccountType = 3;
  static constexpr qint64 kStatusNotOpened = 0;
  static constexpr qint64 kStatusLoggedIn = 1;

  template <class V>
  void fields(V& v) {
    v.text("accountNo", accountNo);
    v.integer("accountType", accountType);
    v.text("statusStr", statusStr);
    v.integer("status", status);
    v.integer("userId", userId);
    v.integer("accountCate", accountCate);
    v.integer("followNo", followNo);
    v.integer("applyId", applyId);
    v.integer("expireRemind", expireRemind);
    v.text("expireDate", expireDate);
  }
  JSON_RECORD(DBUserTradeAccount)
  friend bool operator==(const DBUserTradeAccount&, const DBUserTradeAccount&) = default;

  // Every field absent: the record of a missing row.
  bool isEmpty() const { return *this == DBUserTradeAccount{}; }

  // The row for one account of a login reply: the owner from `info`, type and
  // status from the account's decimal texts, number and status text copied.
  // Nothing when the type or the status is absent or not a decimal integer.
  static std::optional<DBUserTradeAccount> fromTradeAccount(const UserAccountInfo& account,
                                                            const MobileLoginInfo& info);

  // A decimal integer text ("3", "-1", "+2") as a number; nothing otherwise.
  static std::optional<qint64> decimal(const std::optional<QString>& text);
};
