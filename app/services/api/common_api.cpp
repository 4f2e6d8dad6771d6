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
  std::optional<api::JsonValue> object;
  QString error;
};

// Text -> AesUtil -> JSON object. A transport failure arrives as the client's
// failure record instead of a text and fails here like an unreadable reply.
Decoded decodeReply(const api::JsonValue& body) {
  if (!body.is_string()) {
    QString why = QStringLiteral("the reply is not text");
    if (body.is_object() && body.contains("msg") && body["msg"].is_string())
      why = QString::fromStdString(body["msg"].get<std::string>());
    return {std::nullopt, why};
  }
  const auto plain = AesUtil::decrypt(QString::fromStdString(body.get<std::string>()));
  if (!plain) return {std::nullopt, plain.error()};
  auto object = Json::parse(plain.value().toUtf8());
  if (!object || !object->is_object()) return {std::nullopt, QStringLiteral("the decrypted text is not a JSON object")};
  return {std::move(object), {}};
}

// Code 0 (or "0"): the reply read as a RespServicesConfig, or nothing when it
// does not read.
std::optional<RespServicesConfig> readConfig(const api::JsonValue& object) {
  auto config = RespServicesConfig::fromJson(object);
  if (!config) {
    qWarning().noquote() << "services configuration not read:" << config.error().toString();
    return std::nullopt;
  }
  return std::move(config.value());
}

void getSilently(QObject* context, const QString& baseUrl, std::function<void(const RespServicesConfig&)> onSuccess) {
  HttpManager::getInstance().get(
      context, baseUrl, kServicesConfigPath, false, {},
      [onSuccess = std::move(onSuccess)](const api::JsonValue& body) {
        const Decoded decoded = decodeReply(body);
        if (!decoded.object) return;
        const auto response = BaseResponse::fromJson(*decoded.object);
        if (!response || !isBusinessOK(*response)) return;
        if (auto config = readConfig(*decoded.object); config && onSuccess) onSuccess(*config);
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
        QString failure = decoded.error;
        if (decoded.object) {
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
        if (!isBusinessOK(*response)) {
          // The configuration reply names its text `message`, not `msg`, so a
          // refusal from the service logs an empty reason.
          FileHelpers::writeFile(QStringLiteral("获取服务器配置失败：") + response->msg);
          if (onFailure) onFailure(*response);
          return;
        }
        FileHelpers::writeFile(QStringLiteral("获取服务器配置成功"));
        if (auto config = readConfig(*decoded.object); config && onSuccess) onSuccess(*config);
      },
      HttpManager::GetOptions{.plainText = true});
}

void CommonApi::getQAServicesConfig(QObject* context, std::function<void(const RespServicesConfig&)> onSuccess) {
  getSilently(context, DeploymentSettings::current().qa, std::move(onSuccess));
}

void CommonApi::getDevServicesConfig(QObject* context, std::function<void(const RespServicesConfig&)> onSuccess) {
  getSilently(context, DeploymentSettings::current().development, std::move(onSuccess));
}
