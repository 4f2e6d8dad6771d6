/*
 * Sends the message-centre requests as POSTs: each request record becomes the JSON body, and an
 * api adapter built from both callbacks handles the reply.
 */
#include "services/api/message_api.h"

void MessageApi::getMessageList(QObject* context, const ReqMessage& req,
                                std::function<void(const RespMessage&)> onSuccess, api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/sysnotice/query"), false, req.toJson(),
                                  api::whole<RespMessage>(std::move(onSuccess), std::move(onFailure)));
}

void MessageApi::updateMessage(QObject* context, const ReqUpdateMessage& req,
                               std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure) {
  // The update reply goes on as a plain BaseResponse, whereas the list query has its whole reply
  // read as RespMessage.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/sysnotice/update"), true, req.toJson(),
                                  api::response(std::move(onSuccess), std::move(onFailure)));
}
