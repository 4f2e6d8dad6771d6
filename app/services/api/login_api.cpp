/*
 * Posts the login, user query and password reset calls and chooses for each how its reply is read.
 * The email and trade account logins go through loggedLogin, which writes a log line and then
 * reads the whole reply as a record. The authorised login and the user query read the same way
 * through api::whole but log nothing here, and the resets hand back the BaseResponse itself.
 */
#include "services/api/login_api.h"

#include "utils/common/file_helpers.h"

namespace {

// A login's outcome goes to the start-up log before the screen hears of it,
// so the log shows the login even when the screen then moves on or fails.
template <class T>
HttpManager::ReplyHandler loggedLogin(const QString& okLine, const QString& failLine,
                                      std::function<void(const T&)> ok, api::Failure fail) {
  // The = capture copies both log lines into the handler, because it may run after the caller's
  // temporary strings are gone. The callbacks are moved in.
  return api::envelope([=, ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response,
                                                                       const api::JsonValue& body) {
    if (!isBusinessOK(response)) {
      FileHelpers::writeFile(failLine);
      if (fail) fail(response);
      return;
    }
    // Success is logged on the business code alone. A reply with a good code that does not read as
    // T therefore leaves okLine in the log and still ends in the failure callback.
    FileHelpers::writeFile(okLine);
    // T is read from the whole body and not from response.data, so it can take fields that lie
    // beside data.
    auto value = Json::read<T>(body);
    if (!value) return api::failUnreadable(fail, typeid(T).name(), value.error().toString());
    if (ok) ok(*value);
  });
}

}  // namespace

void LoginApi::userEmailLogin(QObject* context, const ReqEmailLogin& req,
                              std::function<void(const RespEmailLogin&)> onSuccess, api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/user/userLogin"), true, req.toJson(),
                                  loggedLogin<RespEmailLogin>(QStringLiteral("登录成功"), QStringLiteral("登录失败"),
                                                              std::move(onSuccess), std::move(onFailure)));
}

void LoginApi::userAccountLogin(QObject* context, const ReqAccountLogin& req,
                                std::function<void(const RespAccountLogin&)> onSuccess, api::Failure onFailure) {
  HttpManager::getInstance().post(
      context, QStringLiteral("FinanceAppAPI/user/loginByTradeAccount"), true, req.toJson(),
      loggedLogin<RespAccountLogin>(QStringLiteral("交易账号登录成功"), QStringLiteral("交易账号登录失败"),
                                    std::move(onSuccess), std::move(onFailure)));
}

void LoginApi::userAccountAuthLogin(QObject* context, std::function<void(const RespAccountLogin&)> onSuccess,
                                    api::Failure onFailure) {
  // The call has no parameters, so its body is JSON null.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/user/grantLoginAccount"), true, nullptr,
                                  api::whole<RespAccountLogin>(std::move(onSuccess), std::move(onFailure)));
}

void LoginApi::getUserInfo(QObject* context, std::function<void(const RespEmailLogin&)> onSuccess, bool withLoading,
                           api::Failure onError) {
  // Yields the same record type as userEmailLogin, so one function can receive both results.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount"), withLoading,
                                  nullptr, api::whole<RespEmailLogin>(std::move(onSuccess), std::move(onError)));
}

void LoginApi::resetLoginPwd(QObject* context, const api::JsonValue& params,
                             std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/users/resetLoginPasswd"), true, params,
                                  api::response(std::move(onSuccess), std::move(onFailure)));
}

void LoginApi::resetTradePwd(QObject* context, const api::JsonValue& params,
                             std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure) {
  // The parameters go out as the caller built them, as in resetLoginPwd; nothing is checked here.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/users/resetTradePasswd"), true, params,
                                  api::response(std::move(onSuccess), std::move(onFailure)));
}
