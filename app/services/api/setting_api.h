// Server calls of the settings dialog: contact and password changes, the
// automatic-login authorisation, the algorithmic-trading switch, closing the
// account and logging out. Every one shows the loading indicator.
//
// Every method is static and hands its outcome to exactly one callback (or
// none: a reply that does not read, a session code, a failure without a
// failure callback). Callbacks die with `context`.
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/req_algo_switch.h"
#include "services/bean/req_login_authorization.h"
#include "services/bean/req_modify_email.h"
#include "services/bean/req_modify_mobile.h"

class SettingApi {
 public:
  using ReplyMap = std::function<void(const api::JsonValue& reply)>;

  // "FinanceAppAPI/users/modifyMail"; success: the whole reply map.
  static void modifyEmail(QObject* context, const ReqModifyEmail& req, ReplyMap onSuccess, api::Failure onFailure);
  // "FinanceAppAPI/users/modifyMobile"; success: the whole reply map.
  static void modifyMobile(QObject* context, const ReqModifyMobile& req, ReplyMap onSuccess, api::Failure onFailure);
  // "FinanceAppAPI/users/modifyPwd" with {oldPwd, newPwd, repeatNewPwd}.
  static void modifyLoginPwd(QObject* context, const api::JsonValue& params, ReplyMap onSuccess,
                             api::Failure onFailure);
  // "FinanceAppAPI/users/modifyPwdByAccount" with {oldPwd, newPwd,
  // repeatNewPwd, accountNo}.
  static void modifyTradePwd(QObject* context, const api::JsonValue& params, ReplyMap onSuccess,
                             api::Failure onFailure);
  // "FinanceAppAPI/user/setGrantLogin"; success: the whole reply map.
  static void loginAuthorization(QObject* context, const ReqLoginAuthorization& req, ReplyMap onSuccess,
                                 api::Failure onFailure);
  // "FinanceAppAPI/user/cancelGrantLogin"; success: the whole reply map.
  static void revokeLoginAuthorization(QObject* context, const ReqLoginAuthorization& req, ReplyMap onSuccess,
                                       api::Failure onFailure);
  // "FinanceAppAPI/user/openAlgorithmState"; the reply goes to the console
  // first. Success: the reply's `data`; failure: only its `msg`.
  static void algoSwitchPerm(QObject* context, const ReqAlgoSwitch& req,
                             std::function<void(const api::JsonValue& data)> onSuccess,
                             api::MessageFailure onFailure);
  // "FinanceAppAPI/user/closeUser", the envelope only; success: the whole
  // reply map.
  static void getCancelAccount(QObject* context, ReplyMap onSuccess, api::Failure onFailure);
  // "FinanceAppAPI/user/loginOut", the envelope only. A success goes to the
  // console and then to `onSuccess`; anything else goes to `onFailure` when
  // one is given, else it is dropped.
  static void logoutAccount(QObject* context, std::function<void(const BaseResponse&)> onSuccess,
                            api::Failure onFailure = {});
};
