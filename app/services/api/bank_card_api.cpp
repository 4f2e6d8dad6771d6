#include "services/api/bank_card_api.h"

#include <utility>

#include "utils/common/reply_worker.h"

namespace {

void post(QObject* context, const char* path, const api::JsonValue& body, HttpManager::ReplyHandler done) {
  HttpManager::getInstance().post(context, QLatin1String(path), false, body, std::move(done));
}

// Some gateways hand the region list over as JSON text inside the body
// rather than as the object itself; both read the same. The text is decoded
// on the reply worker, as the body is, so that no size of it holds the UI
// thread. Text that is no JSON goes on as it came and fails as an
// unreadable reply.
void postDecodingText(QObject* context, const char* path, const api::JsonValue& body, HttpManager::ReplyHandler next) {
  HttpManager::getInstance().postDecoded(
      context, QLatin1String(path), false, body,
      [next = std::move(next)](const api::JsonValue& reply, qsizetype) -> HttpManager::Finish {
        auto decoded = std::make_shared<api::JsonValue>(reply);
        if (reply.is_string()) {
          if (std::optional<api::JsonValue> parsed = Json::parse(QByteArray::fromStdString(reply.get<std::string>())))
            *decoded = std::move(*parsed);
        }
        return [next, decoded]() mutable {
          next(*decoded);
          ReplyWorker::instance().release(std::exchange(decoded, {}));
        };
      });
}

}  // namespace

void BankCardApi::getBankCardList(QObject* context, const ReqBankList& req, Data onSuccess, api::Failure onFailure) {
  post(context, "FinanceAppAPI/user/queryUsersBank", req.toJson(),
       api::rawData(std::move(onSuccess), std::move(onFailure)));
}

void BankCardApi::getProvinceCityList(QObject* context, const ReqProvinceCity& req, Data onSuccess,
                                      api::MessageFailure onFailure) {
  postDecodingText(context, "Customer/user/queryAreaList", req.toJson(),
                   api::rawData(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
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
