#include "services/api/bank_card_api.h"

namespace {

void post(QObject* context, const char* path, const api::JsonValue& body, HttpManager::ReplyHandler done) {
  HttpManager::getInstance().post(context, QLatin1String(path), false, body, std::move(done));
}

// Some gateways hand the region list over as JSON text inside the body
// rather than as the object itself; both read the same. Text that is no JSON
// goes on as it came and fails as an unreadable reply.
HttpManager::ReplyHandler decodingText(HttpManager::ReplyHandler next) {
  return [next = std::move(next)](const api::JsonValue& body) {
    if (!body.is_string()) return next(body);
    std::optional<api::JsonValue> decoded = Json::parse(QByteArray::fromStdString(body.get<std::string>()));
    next(decoded ? *decoded : body);
  };
}

}  // namespace

void BankCardApi::getBankCardList(QObject* context, const ReqBankList& req, Data onSuccess, api::Failure onFailure) {
  post(context, "FinanceAppAPI/user/queryUsersBank", req.toJson(),
       api::rawData(std::move(onSuccess), std::move(onFailure)));
}

void BankCardApi::getProvinceCityList(QObject* context, const ReqProvinceCity& req, Data onSuccess,
                                      api::MessageFailure onFailure) {
  post(context, "Customer/user/queryAreaList", req.toJson(),
       decodingText(api::rawData(std::move(onSuccess), api::failureMessage(std::move(onFailure)))));
}

void BankCardApi::sendEmailCode(QObject* context, const ReqSendVefCode& req, Message onSuccess,
                                api::MessageFailure onFailure) {
  post(context, "FinanceAppAPI/util/sendEmailOrMsg", req.toJson(),
       api::message(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void BankCardApi::addBankCard(QObject* context, const ReqAddBankCard& req, Data onSuccess,
                              api::MessageFailure onFailure) {
  post(context, "FinanceAppAPI/user/saveUserBank", req.toJson(),
       api::rawData(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void BankCardApi::addOrganBankCard(QObject* context, const ReqAddOrganBankCard& req, Data onSuccess,
                                   api::MessageFailure onFailure) {
  post(context, "FinanceAppAPI/user/saveOrganBank", req.toJson(),
       api::rawData(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void BankCardApi::deleteBankCard(QObject* context, const ReqDeleteBankCard& req, Message onSuccess,
                                 api::MessageFailure onFailure) {
  post(context, "FinanceAppAPI/user/unbundUserBank", req.toJson(),
       api::message(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}
