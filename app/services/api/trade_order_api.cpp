/*
 * Sends the order forms' requests through the shared HttpManager, none of them with the loading
 * indicator. Each method moves the caller's callbacks into a reply handler, and the handler chosen
 * decides what arrives: bare `data`, the envelope or a whole typed reply. The two minimum-change
 * queries share one path and differ only in that handler.
 */
#include "services/api/trade_order_api.h"

namespace {

const QString kMinChange = QStringLiteral("FinanceAppAPI/trade/queryMinChange");

}  // namespace

void TradeOrderApi::getMinChange(QObject* context, const ReqMinChange& req,
                                 std::function<void(const api::JsonValue&)> onSuccess) {
  HttpManager::getInstance().post(context, kMinChange, false, req.toJson(), api::rawData(std::move(onSuccess)));
}

void TradeOrderApi::getMinChange2(QObject* context, const ReqMinChange& req,
                                  std::function<void(const BaseResponse&)> onResult) {
  HttpManager::getInstance().post(context, kMinChange, false, req.toJson(),
                                  api::envelope([done = std::move(onResult)](const BaseResponse& response,
                                                                             const api::JsonValue&) {
                                    // Calling an empty std::function throws
                                    // std::bad_function_call, so the test lets a caller pass none.
                                    if (done) done(response);
                                  }));
}

void TradeOrderApi::algoOrderTrade(QObject* context, const AlgoOrderModel& order,
                                   std::function<void(const api::JsonValue&)> onSuccess,
                                   api::MessageFailure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/algo/algoTrade"), false, order.toJson(),
                                  api::rawData(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeOrderApi::queryAlgoTimeConfigure(QObject* context,
                                           std::function<void(const RespAlgoTimeConfigure&)> onSuccess) {
  // The request has no parameters of its own, hence nullptr; the record is read from the whole
  // reply, not from its `data`.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig"), false, nullptr,
                                  api::whole<RespAlgoTimeConfigure>(std::move(onSuccess)));
}
