// The signed-in user as the e-mail login and the user-info query return it.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "utils/json/json_record.h"
#include "services/bean/user_account_info.h"

struct MobileLoginInfo {
  // The user's trading accounts; a reply without them does not read.
  QList<UserAccountInfo> list;
  // The session token; kept by the local database layer, never logged.
  std::optional<QString> token;
  std::optional<QString> realName;
  std::optional<qint64> userId;
  // Sent as "futuresUserID", written back as "futuresUserId".
  std::optional<qint64> futuresUserId;
  std::optional<QString> mailNo;
  std::optional<QString> mobile;
  std::optional<QString> mobileNo;
  // The phone's area code.
  std::optional<QString> mobileType;
  std::optional<QString> riskAuthState;
  std::optional<QString> examineStatus;
  std::optional<QString> mail;
  std::optional<QString> male;
  // 1: the automatic trading-account login is authorised.
  std::optional<qint64> grantLoginState;
  std::optional<qint64> organUserType;
  // Securities-lending flag.
  std::optional<qint64> rqstate;
  // Annual review: the main shell prompts on 1 and 2.
  qint64 annualState = 0;
  QString annualMark;
  // 2 is the frozen state that blocks trading actions.
  qint64 state = 1;
  // Algorithmic trading permitted.
  qint64 algorithmState = 0;

  static constexpr qint64 kFrozenState = 2;

  template <class V>
  void fields(V& v) {
    v.list("list", list);
    v.text("token", token);
    v.text("realName", realName);
    v.integer("userId", userId);
    v.integer(Json::renamed("futuresUserID", "futuresUserId"), futuresUserId);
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
    v.integer("annualState", annualState, 0);
    v.text("annualMark", annualMark, "");
    v.integer("state", state, 1);
    v.integer("algorithmState", algorithmState, 0);
  }
  JSON_RECORD(MobileLoginInfo)
  friend bool operator==(const MobileLoginInfo&, const MobileLoginInfo&) = default;
};
