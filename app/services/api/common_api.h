// Small business calls shared by several screens.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "utils/http/base_response.h"

class CommonApi {
 public:
  // Mails a verification code to `email` ("FinanceAppAPI/user/sendMessage"),
  // with the loading indicator. Either callback gets the reply.
  static void sendEmailCaptcha(QObject* context, const QString& email,
                               std::function<void(const BaseResponse&)> onSuccess,
                               std::function<void(const BaseResponse&)> onFailure);
};
