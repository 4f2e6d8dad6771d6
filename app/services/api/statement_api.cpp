/*
 * Posts the two requests of the statements page and leaves the reading of the replies to shared
 * handlers: the list query passes on only the reply's `data`, the mailing request the whole reply.
 */
#include "services/api/statement_api.h"

void StatementApi::getStatementList(QObject* context, const ReqStatement& req,
                                    std::function<void(const api::JsonValue&)> onSuccess, api::Failure onFailure) {
  // The `false` is the loading flag, which sendBill() sets to true.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/querysettlement"), false, req.toJson(),
                                  api::rawData(std::move(onSuccess), std::move(onFailure)));
}

void StatementApi::sendBill(QObject* context, const ReqSendBill& req,
                            std::function<void(const api::JsonValue&)> onSuccess, api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/sendBill"), true, req.toJson(),
                                  api::replyMap(std::move(onSuccess), std::move(onFailure)));
}
