/*
 * Requests a mailed verification code and fetches the services configuration from a host named by
 * the caller or by the deployment settings. Both configuration paths run the same steps:
 * decodeReply, BaseResponse, business code, readConfig. The first step that fails ends the run
 * with a BaseResponse for the failure callback. getOnlineServicesConfig logs its progress, while
 * getSilently, shared by the QA and development calls, does not.
 */
#include "services/api/common_api.h"

#include <QDebug>

#include "common/config/deployment_settings.h"
#include "common/tool/aes_util.h"
#include "services/api/api_support.h"
#include "services/bean/req_send_email_captcha.h"
#include "utils/common/file_helpers.h"

namespace {

const QString kServicesConfigPath = QStringLiteral("svrapi/server/f1TkI0k=/2");

// A reply decrypted and decoded, or why not.
struct Decoded {
  // Set only when decoding succeeded. Test this rather than the error, which is just the reason
  // that goes with an empty object.
  std::optional<api::JsonValue> object;
  QString error;
};

// Text -> AesUtil -> JSON object. A transport failure arrives as the client's
// failure record instead of a text and fails here like an unreadable reply.
Decoded decodeReply(const api::JsonValue& body) {
  if (!body.is_string()) {
    QString why = QStringLiteral("the reply is not text");
    // The is_string check has to come before get<std::string>, which throws on any other type.
    // Without a text msg the generic reason stands.
    if (body.is_object() && body.contains("msg") && body["msg"].is_string())
      why = QString::fromStdString(body["msg"].get<std::string>());
    return {std::nullopt, why};
  }
  const auto plain = AesUtil::decrypt(QString::fromStdString(body.get<std::string>()));
  if (!plain) return {std::nullopt, plain.error()};
  auto object = Json::parse(plain.value().toUtf8());
  // Valid JSON such as [] or 5 is refused too, since the later steps look up named fields.
  if (!object || !object->is_object()) return {std::nullopt, QStringLiteral("the decrypted text is not a JSON object")};
  return {std::move(object), {}};
}

// Code 0 (or "0"): the reply read as a RespServicesConfig, or nothing when it
// does not read.
std::optional<RespServicesConfig> readConfig(const api::JsonValue& object) {
  auto config = RespServicesConfig::fromJson(object);
  if (!config) {
    // The reason goes to the console only; callers see an empty optional and report
    // unreadableConfig() instead.
    qWarning().noquote() << "services configuration not read:" << config.error().toString();
    return std::nullopt;
  }
  return std::move(config.value());
}

BaseResponse unreadableConfig() {
  return api::unreadableReply(QStringLiteral("the services configuration does not read"));
}

void getSilently(QObject* context, const QString& baseUrl, std::function<void(const RespServicesConfig&)> onSuccess,
                 CommonApi::Failure onFailure) {
  HttpManager::getInstance().get(
      context, baseUrl, kServicesConfigPath, false, {},
      [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const api::JsonValue& body) {
        // onFailure may be empty, so the failing exits share this check. Capturing it by reference
        // holds because the wrapper is used only while the handler runs.
        const auto fail = [&onFailure](const BaseResponse& response) {
          if (onFailure) onFailure(response);
        };
        const Decoded decoded = decodeReply(body);
        if (!decoded.object) return fail(BaseResponse{QStringLiteral("999999"), decoded.error, nullptr});
        const auto response = BaseResponse::fromJson(*decoded.object);
        if (!response) return fail(api::unreadableReply(response.error().toString()));
        // The code is checked before readConfig, so a refusal reaches the caller with the
        // service's own code and not as 999999.
        if (!isBusinessOK(*response)) return fail(*response);
        const auto config = readConfig(*decoded.object);
        if (!config) return fail(unreadableConfig());
        if (onSuccess) onSuccess(*config);
      },
      HttpManager::GetOptions{.plainText = true});
}

}  // namespace

void CommonApi::sendEmailCaptcha(QObject* context, const QString& email,
                                 std::function<void(const BaseResponse&)> onSuccess,
                                 std::function<void(const BaseResponse&)> onFailure) {
  ReqSendEmailCaptcha req;
  req.email = email;
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/user/sendMessage"), true, req.toJson(),
                                  api::response(std::move(onSuccess), std::move(onFailure)));
}

void CommonApi::getOnlineServicesConfig(QObject* context, const QString& baseUrl,
                                        std::function<void(const RespServicesConfig&)> onSuccess,
                                        std::function<void(const BaseResponse&)> onFailure) {
  HttpManager::getInstance().get(
      context, baseUrl, kServicesConfigPath, false, {},
      [baseUrl, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const api::JsonValue& body) {
        FileHelpers::writeFile(QStringLiteral("获取服务器配置：开始解析 ") + baseUrl);
        const Decoded decoded = decodeReply(body);
        std::optional<BaseResponse> response;
        // Starts as the decoding reason and is replaced when the object does not read as a
        // BaseResponse, so it explains whichever step left the response empty.
        QString failure = decoded.error;
        if (decoded.object) {
          // This line says only that the text decrypted to a JSON object. If that object then does
          // not read as a BaseResponse, the failure line below follows it in the log.
          FileHelpers::writeFile(QStringLiteral("获取服务器配置：解析成功"));
          auto read = BaseResponse::fromJson(*decoded.object);
          if (read)
            response = std::move(read.value());
          else
            failure = read.error().toString();
        }
        if (!response) {
          FileHelpers::writeFile(QStringLiteral("获取服务器配置：解析失败"));
          response = BaseResponse{QStringLiteral("999999"), failure, nullptr};
        }
        std::optional<RespServicesConfig> config;
        // The response made above for a failed decode carries code 999999, so a success code here
        // means decoded.object is set and can be dereferenced.
        if (isBusinessOK(*response)) {
          config = readConfig(*decoded.object);
          // A success whose entries do not read fails like an unreadable reply.
          if (!config) response = unreadableConfig();
        }
        // A failed decode, a refusal and a success that does not read all leave config empty and
        // meet here.
        if (!config) {
          // The configuration reply names its text `message`, not `msg`, so a
          // refusal from the service logs an empty reason.
          FileHelpers::writeFile(QStringLiteral("获取服务器配置失败：") + response->msg);
          if (onFailure) onFailure(*response);
          return;
        }
        FileHelpers::writeFile(QStringLiteral("获取服务器配置成功"));
        // The record lives only as long as this handler runs, so a callback that needs it later
        // must copy it.
        if (onSuccess) onSuccess(*config);
      },
      HttpManager::GetOptions{.plainText = true});
}

void CommonApi::getQAServicesConfig(QObject* context, std::function<void(const RespServicesConfig&)> onSuccess,
                                    Failure onFailure) {
  getSilently(context, DeploymentSettings::current().qa, std::move(onSuccess), std::move(onFailure));
}

void CommonApi::getDevServicesConfig(QObject* context, std::function<void(const RespServicesConfig&)> onSuccess,
                                     Failure onFailure) {
  getSilently(context, DeploymentSettings::current().development, std::move(onSuccess), std::move(onFailure));
}
