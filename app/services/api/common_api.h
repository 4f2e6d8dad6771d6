// Small business calls shared by several screens.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "services/bean/resp_services_config.h"
#include "utils/http/base_response.h"

class CommonApi {
 public:
  using Failure = std::function<void(const BaseResponse&)>;

  // Mails a verification code to `email` ("FinanceAppAPI/user/sendMessage"),
  // with the loading indicator. Either callback gets the reply.
  static void sendEmailCaptcha(QObject* context, const QString& email,
                               std::function<void(const BaseResponse&)> onSuccess,
                               std::function<void(const BaseResponse&)> onFailure);

  // The services configuration of the configuration host at `baseUrl`
  // (scheme://host:port/): a plain-text GET of "svrapi/server/f1TkI0k=/2",
  // without loading indicator or envelope, decrypted with AesUtil. Writes
  // the start-up log lines of the attempt, then calls exactly one callback:
  // `onFailure` for a transport failure, an unreadable reply (code "999999",
  // the reason in `msg`) or a code other than 0. A reply with code 0 whose
  // fields do not read fails the same way.
  static void getOnlineServicesConfig(QObject* context, const QString& baseUrl,
                                      std::function<void(const RespServicesConfig&)> onSuccess,
                                      std::function<void(const BaseResponse&)> onFailure);
  // The same from the QA or the development host of the deployment, silently:
  // no log lines. Anything but a success calls `onFailure` when given (a
  // reply that does not read with code "999999").
  static void getQAServicesConfig(QObject* context, std::function<void(const RespServicesConfig&)> onSuccess,
                                  Failure onFailure = {});
  static void getDevServicesConfig(QObject* context, std::function<void(const RespServicesConfig&)> onSuccess,
                                   Failure onFailure = {});
};
