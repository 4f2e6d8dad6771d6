// Server calls of the sign-in screens: the e-mail login, the trading-account
// logins, the user reload and the password resets.
//
// Every method is static and hands its outcome to exactly one callback (or
// none: a reply that does not read, a session code, a failure without a
// failure callback). Callbacks die with `context`.
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/req_account_login.h"
#include "services/bean/req_email_login.h"
#include "services/bean/resp_account_login.h"
#include "services/bean/resp_email_login.h"

class LoginApi {
 public:
  // "FinanceAppAPI/user/userLogin", with the loading indicator. The start-up
  // log gets "登录成功" or "登录失败" before the callback runs.
  static void userEmailLogin(QObject* context, const ReqEmailLogin& req,
                             std::function<void(const RespEmailLogin&)> onSuccess, api::Failure onFailure);

  // "FinanceAppAPI/user/loginByTradeAccount", with the loading indicator. The
  // start-up log gets "交易账号登录成功" or "交易账号登录失败" before the callback.
  static void userAccountLogin(QObject* context, const ReqAccountLogin& req,
                               std::function<void(const RespAccountLogin&)> onSuccess, api::Failure onFailure);

  // "FinanceAppAPI/user/grantLoginAccount", the envelope only, with the
  // loading indicator: the login the user has authorised in advance.
  static void userAccountAuthLogin(QObject* context, std::function<void(const RespAccountLogin&)> onSuccess,
                                   api::Failure onFailure);

  // "FinanceAppAPI/user/queryLoginTradeAccount", the envelope only. Without
  // `onError` a failure goes unnoticed.
  static void getUserInfo(QObject* context, std::function<void(const RespEmailLogin&)> onSuccess, bool withLoading,
                          api::Failure onError = {});

  // "FinanceAppAPI/users/resetLoginPasswd" with {email, code, passwd,
  // retPasswd}, with the loading indicator.
  static void resetLoginPwd(QObject* context, const api::JsonValue& params,
                            std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure);

  // "FinanceAppAPI/users/resetTradePasswd" with {mail, code, account, passwd,
  // retPasswd}, with the loading indicator.
  static void resetTradePwd(QObject* context, const api::JsonValue& params,
                            std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure);
};
