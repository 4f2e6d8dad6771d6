#include "services/api/common_api.h"

#include "services/api/api_support.h"
#include "services/bean/req_send_email_captcha.h"

void CommonApi::sendEmailCaptcha(QObject* context, const QString& email,
                                 std::function<void(const BaseResponse&)> onSuccess,
                                 std::function<void(const BaseResponse&)> onFailure) {
  ReqSendEmailCaptcha req;
  req.email = email;
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/user/sendMessage"), true, req.toJson(),
                                  api::response(std::move(onSuccess), std::move(onFailure)));
}
