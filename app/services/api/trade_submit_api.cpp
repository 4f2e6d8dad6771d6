/*
 * Sends the funds dialogs' requests through the shared HttpManager and picks, per call, the form
 * in which the reply reaches the caller. Withdrawal and exchange hand over the response itself,
 * the cash query and the upload a record read from `data`, the offline notice its raw `data`. The
 * callbacks are moved into the reply handler, so they are not to be used after the call.
 */
#include "services/api/trade_submit_api.h"

void TradeSubmitApi::queryCanCashMoney(QObject* context, const api::JsonValue& params,
                                       std::function<void(const FxCashModel&)> onSuccess, api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest"), false,
                                  params, api::data<FxCashModel>(std::move(onSuccess), std::move(onFailure)));
}

void TradeSubmitApi::cash(QObject* context, const ReqWithdrawal& req,
                          std::function<void(const BaseResponse&)> onSuccess, api::MessageFailure onFailure) {
  // The failure callback takes a message, so failureMessage adapts it to the handler's failure
  // parameter, where the other calls here pass an api::Failure directly.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/charge/withdrawal"), true, req.toJson(),
                                  api::response(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeSubmitApi::exchange(QObject* context, const api::JsonValue& params,
                              std::function<void(const BaseResponse&)> onSuccess, api::MessageFailure onFailure) {
  // The caller's map goes out as given, with no request record between, so its keys must already
  // be the server's.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/charge/exchangeCurrency"), true, params,
                                  api::response(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeSubmitApi::getOfflineGolden(QObject* context, const ReqTradeOfflineGolden& req,
                                      std::function<void(const api::JsonValue&)> onSuccess, api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/charge/xianxia"), false, req.toJson(),
                                  api::rawData(std::move(onSuccess), std::move(onFailure)));
}

void TradeSubmitApi::getUploadPicture(QObject* context, const QString& filePath,
                                      std::function<void(const RespUploadPicture&)> onSuccess,
                                      api::Failure onFailure) {
  HttpManager::getInstance().uploadImage(context, QStringLiteral("FinanceAppAPI/upload/uploadFile"), filePath,
                                         QString(),
                                         api::data<RespUploadPicture>(std::move(onSuccess), std::move(onFailure)));
}
