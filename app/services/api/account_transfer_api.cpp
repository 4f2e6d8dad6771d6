/*
 * Two POST calls that differ in path, loading flag and body. Both wrap their callbacks in
 * api::rawData, so a refusal reaches the caller as the full BaseResponse.
 */
#include "services/api/account_transfer_api.h"

void AccountTransferApi::getTransferList(QObject* context, const api::JsonValue& params, Data onSuccess,
                                         api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/organ/queryOrganList"), false, params,
                                  api::rawData(std::move(onSuccess), std::move(onFailure)));
}

void AccountTransferApi::transferSubmit(QObject* context, const ReqAccountTransfer& req, Data onSuccess,
                                        api::Failure onFailure) {
  // The record is turned into JSON here, so later changes to it do not reach the request.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/organ/innerTransefer"), true, req.toJson(),
                                  api::rawData(std::move(onSuccess), std::move(onFailure)));
}
