/*
 * Posts the requests of the settings dialog and routes each reply to the callbacks the caller
 * passed. Each public method fixes a path, turns its request into a JSON body and wraps both
 * callbacks in one reply handler, then goes through postWithLoading(), the single place where the
 * loading flag is set. Two methods also write replies to the console, through consoleText(), which
 * masks before it shortens. No state is kept between calls.
 */
#include "services/api/setting_api.h"

#include <QDebug>

#include "utils/http/http_log_interceptor.h"

namespace {

// A reply as the console shows it: compact, with credentials masked like the
// HTTP log masks them.
QString consoleText(const api::JsonValue& reply) {
  // Masking has to come first, while the reply is still a JSON structure with keys to match. It
  // yields a separate value, so the caller's callback still receives the reply unmasked.
  const api::JsonValue masked = HttpLogInterceptor::masked(reply, HttpLogInterceptor::maskedKeys());
  const QString text = QString::fromUtf8(Json::dump(masked));
  // The limit counts QString characters, not UTF-8 bytes. A text exactly at the limit is returned
  // whole; one character more and the result is the limit plus the nine characters of the suffix.
  if (text.size() <= HttpLogInterceptor::kMaxLoggedBodyChars) return text;
  return text.left(HttpLogInterceptor::kMaxLoggedBodyChars) + QStringLiteral("... (cut)");
}

// `body` and `handler` are taken by value so that they can be moved on. `path` is converted as
// Latin-1, so it must not hold characters beyond that set.
void postWithLoading(QObject* context, const char* path, api::JsonValue body, HttpManager::ReplyHandler handler) {
  HttpManager::getInstance().post(context, QString::fromLatin1(path), true, std::move(body), std::move(handler));
}

}  // namespace

void SettingApi::modifyEmail(QObject* context, const ReqModifyEmail& req, ReplyMap onSuccess,
                             api::Failure onFailure) {
  postWithLoading(context, "FinanceAppAPI/users/modifyMail", req.toJson(),
                  api::replyMap(std::move(onSuccess), std::move(onFailure)));
}

void SettingApi::modifyMobile(QObject* context, const ReqModifyMobile& req, ReplyMap onSuccess,
                              api::Failure onFailure) {
  postWithLoading(context, "FinanceAppAPI/users/modifyMobile", req.toJson(),
                  api::replyMap(std::move(onSuccess), std::move(onFailure)));
}

void SettingApi::modifyLoginPwd(QObject* context, const api::JsonValue& params, ReplyMap onSuccess,
                                api::Failure onFailure) {
  // The map goes out as the caller built it, with no check of its keys here. It is copied into the
  // by-value `body`, so the caller's own map stays unchanged.
  postWithLoading(context, "FinanceAppAPI/users/modifyPwd", params,
                  api::replyMap(std::move(onSuccess), std::move(onFailure)));
}

void SettingApi::modifyTradePwd(QObject* context, const api::JsonValue& params, ReplyMap onSuccess,
                                api::Failure onFailure) {
  postWithLoading(context, "FinanceAppAPI/users/modifyPwdByAccount", params,
                  api::replyMap(std::move(onSuccess), std::move(onFailure)));
}

void SettingApi::loginAuthorization(QObject* context, const ReqLoginAuthorization& req, ReplyMap onSuccess,
                                    api::Failure onFailure) {
  postWithLoading(context, "FinanceAppAPI/user/setGrantLogin", req.toJson(),
                  api::replyMap(std::move(onSuccess), std::move(onFailure)));
}

void SettingApi::revokeLoginAuthorization(QObject* context, const ReqLoginAuthorization& req, ReplyMap onSuccess,
                                          api::Failure onFailure) {
  // The request type is the same as for loginAuthorization(); only the path tells granting from
  // revoking.
  postWithLoading(context, "FinanceAppAPI/user/cancelGrantLogin", req.toJson(),
                  api::replyMap(std::move(onSuccess), std::move(onFailure)));
}

void SettingApi::algoSwitchPerm(QObject* context, const ReqAlgoSwitch& req,
                                std::function<void(const api::JsonValue& data)> onSuccess,
                                api::MessageFailure onFailure) {
  // Both callbacks are moved into `read` here, so they must not be used further down.
  // failureMessage() adapts the message-only callback to the failure type that rawData() expects.
  HttpManager::ReplyHandler read = api::rawData(std::move(onSuccess), api::failureMessage(std::move(onFailure)));
  postWithLoading(context, "FinanceAppAPI/user/openAlgorithmState", req.toJson(),
                  [read = std::move(read)](const api::JsonValue& reply) {
                    // Logging before `read` means that a reply shows up on the console even when
                    // `read` then calls no callback. noquote() keeps QDebug from quoting and
                    // escaping the text.
                    qDebug().noquote() << QStringLiteral("改变算法单权限的结果：") + consoleText(reply);
                    read(reply);
                  });
}

void SettingApi::getCancelAccount(QObject* context, ReplyMap onSuccess, api::Failure onFailure) {
  // A null body: the request adds no fields of its own.
  postWithLoading(context, "FinanceAppAPI/user/closeUser", nullptr,
                  api::replyMap(std::move(onSuccess), std::move(onFailure)));
}

void SettingApi::logoutAccount(QObject* context, std::function<void(const BaseResponse&)> onSuccess,
                               api::Failure onFailure) {
  postWithLoading(context, "FinanceAppAPI/user/loginOut", nullptr,
                  api::response(
                      [onSuccess = std::move(onSuccess)](const BaseResponse& response) {
                        // Only the success branch is logged, and it is the decoded response turned
                        // back into JSON, not the reply as it arrived.
                        qDebug().noquote() << consoleText(response.toJson());
                        // An empty std::function throws when called, so a caller that passes no
                        // success callback needs this test.
                        if (onSuccess) onSuccess(response);
                      },
                      std::move(onFailure)));
}
