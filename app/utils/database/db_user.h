// The signed-in user as the local database keeps it: one row of the table
// User. The JSON keys are the column names; the row id is neither read nor
// written.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct MobileLoginInfo;

struct DBUser {
  std::optional<QString> realName;
  std::optional<qint64> userId;
  // The e-mail address masked for display.
  std::optional<QString> mailNo;
  std::optional<QString> mobile;
  // The phone number masked for display.
  std::optional<QString> mobileNo;
  // Area of the phone number, as chosen on the change-phone page.
  std::optional<QString> mobileType;
  std::optional<QString> riskAuthState;
  std::optional<QString> examineStatus;
  std::optional<QString> mail;
  std::optional<QString> male;
  // 1: the automatic trading-account login is authorised.
  std::optional<qint64> grantLoginState;
  std::optional<qint64> organUserType;
  // Securities-lending permission.
  std::optional<qint64> rqstate;
  // Annual review: the main window prompts on 1 and 2.
  std::optional<qint64> annualState;
  std::optional<QString> annualMark;
  // 2: the account is frozen.
  std::optional<qint64> state;
  std::optional<qint64> algorithmState;

  static constexpr qint64 kFrozenState = 2;

  template <class V>
  void fields(V& v) {
    v.text("realName", realName);
    v.integer("userId", userId);
    v.text("mailNo", mailNo);
    v.text("mobile", mobile);
    v.text("mobileNo", mobileNo);
    v.text("mobileType", mobileType);
    v.text("riskAuthState", riskAuthState);
    v.text("examineStatus", examineStatus);
    v.text("mail", mail);
    v.text("male", male);
    v.integer("grantLoginState", grantLoginState);
    v.integer("organUserType", organUserType);
    v.integer("rqstate", rqstate);
    v.integer("annualState", annualState);
    v.text("annualMark", annualMark);
    v.integer("state", state);
    v.integer("algorithmState", algorithmState);
  }
  JSON_RECORD(DBUser)
  friend bool operator==(const DBUser&, const DBUser&) = default;

  // Every field absent: the record of a missing row.
  bool isEmpty() const { return *this == DBUser{}; }

  // The user's columns from a login reply's data, field by field.
  static DBUser fromMobileLoginInfo(const MobileLoginInfo& info);
};
