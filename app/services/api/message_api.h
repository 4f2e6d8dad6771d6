// Server calls of the message centre: the system message list (also asked
// by the main shell, for one unread message) and the change of message
// states (read, deleted).
//
// Every method is static and hands its outcome to exactly one callback (or
// none: a reply that does not read, a session code). Callbacks die with
// `context`.
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/message_records.h"

class MessageApi {
 public:
  // "FinanceAppAPI/sysnotice/query", without the loading indicator.
  static void getMessageList(QObject* context, const ReqMessage& req, std::function<void(const RespMessage&)> onSuccess,
                             api::Failure onFailure);

  // "FinanceAppAPI/sysnotice/update", with the loading indicator.
  static void updateMessage(QObject* context, const ReqUpdateMessage& req,
                            std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure);
};
