/*
 * Turns each account-centre call into one POST through the shared HttpManager. The methods differ
 * in path, loading flag and reply adapter, and the adapter settles what the success callback
 * receives: a decoded record, the reply map, the data alone or a BaseResponse. Capital-flow
 * queries go through the post overload that decodes off the UI thread, the rest through the plain
 * one. No state is kept here between calls.
 */
#include "services/api/mine_api.h"

namespace {

// Ends in a slash, so endpoint names are appended without one.
const QString kApplyRecord = QStringLiteral("FinanceAppAPI/userApplyRecord/");

// The type of the last argument picks the overload: a ReplyHandler comes here, an OffThreadReader
// goes to the next one. Changing what an adapter returns can therefore change the thread its reply
// is read on.
void post(QObject* context, const QString& path, bool withLoading, const api::JsonValue& body,
          HttpManager::ReplyHandler done) {
  HttpManager::getInstance().post(context, path, withLoading, body, std::move(done));
}

// A list of records that may run to thousands: read off the UI thread.
void post(QObject* context, const QString& path, bool withLoading, const api::JsonValue& body,
          HttpManager::OffThreadReader read) {
  HttpManager::getInstance().postDecoded(context, path, withLoading, body, std::move(read));
}

// For the endpoints whose success callback takes the whole reply map. The name "queryRecord" gives
// "FinanceAppAPI/userApplyRecord/queryRecord"; it is copied into the path during the call, so it
// need not outlive it.
void postApplyRecord(QObject* context, const char* name, bool withLoading, const api::JsonValue& body,
                     MineApi::ReplyMap ok, api::Failure fail) {
  post(context, kApplyRecord + QLatin1String(name), withLoading, body, api::replyMap(std::move(ok), std::move(fail)));
}

}  // namespace

void MineApi::queryCashFlow(QObject* context, const api::JsonValue& body, FundDetails onSuccess,
                            api::Failure onFailure) {
  // The fee and the profit-and-loss queries decode into this same record, so one FundDetails
  // callback type can serve all three.
  post(context, QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow"), false, body,
       api::wholeOffThread<RespFundDetails>(std::move(onSuccess), std::move(onFailure)));
}

void MineApi::queryTradeSxf(QObject* context, const api::JsonValue& body, FundDetails onSuccess,
                            api::Failure onFailure) {
  post(context, QStringLiteral("FinanceAppAPI/trade/queryTradeSxf"), false, body,
       api::wholeOffThread<RespFundDetails>(std::move(onSuccess), std::move(onFailure)));
}

void MineApi::queryTradeYk(QObject* context, const api::JsonValue& body, FundDetails onSuccess,
                           api::Failure onFailure) {
  post(context, QStringLiteral("FinanceAppAPI/trade/queryTradeYk"), false, body,
       api::wholeOffThread<RespFundDetails>(std::move(onSuccess), std::move(onFailure)));
}

void MineApi::transferAccount(QObject* context, const api::JsonValue& body, FundTransferDetails onSuccess,
                              api::Failure onFailure) {
  post(context, QStringLiteral("FinanceAppAPI/charge/queryUserTransfer"), false, body,
       api::wholeOffThread<RespFundTransferDetails>(std::move(onSuccess), std::move(onFailure)));
}

void MineApi::queryCashFlowEquity(QObject* context, const api::JsonValue& body, FundTransferDetails onSuccess,
                                  api::Failure onFailure) {
  // The body goes out as given, so the caller must use this endpoint's own keys, dateStart and
  // dateEnd. The other capital-flow queries take startDate and endDate, and nothing here
  // translates between them.
  post(context, QStringLiteral("FinanceAppAPI/charge/queryCashFlowEquity"), false, body,
       api::wholeOffThread<RespFundTransferDetails>(std::move(onSuccess), std::move(onFailure)));
}

void MineApi::queryConfigure(QObject* context, const api::JsonValue& body,
                             std::function<void(const api::JsonValue&)> onSuccess, api::Failure onFailure) {
  // Does not use postApplyRecord, which would hand over the whole reply map: this callback expects
  // only the `data` part.
  post(context, kApplyRecord + QLatin1String("recordPullList"), false, body,
       api::rawData(std::move(onSuccess), std::move(onFailure)));
}

void MineApi::queryFinanceRecord(QObject* context, const api::JsonValue& body, bool withLoading, ReplyMap onSuccess,
                                 api::Failure onFailure) {
  // The one method here that leaves the loading flag to its caller; the others fix it.
  postApplyRecord(context, "queryRecord", withLoading, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::submitFinancing(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                              api::Failure onFailure) {
  postApplyRecord(context, "saveRecord", true, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::changeContractRate(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                 api::Failure onFailure) {
  postApplyRecord(context, "changeContractRate", true, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::renewalLevelRecord(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                 api::Failure onFailure) {
  // Renewing and ending at expiry share this path; only `types` in the body, 1 or 2, tells them
  // apart, and it is not checked before sending.
  postApplyRecord(context, "renewalLevelRecord", true, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::financeNoRemind(QObject* context, const api::JsonValue& body,
                              std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure) {
  // Calls post directly because its callbacks take a BaseResponse, not the reply map that
  // postApplyRecord delivers.
  post(context, kApplyRecord + QLatin1String("levelRecordNotRemind"), true, body,
       api::response(std::move(onSuccess), std::move(onFailure)));
}

void MineApi::queryLastTradeDate(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                 api::Failure onFailure) {
  postApplyRecord(context, "queryLastTradeDate", false, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::queryStopLevelDetail(QObject* context, ReplyMap onSuccess, api::Failure onFailure) {
  // A null body adds nothing to the envelope, whereas stopLevelRecord, which makes the application
  // itself, still takes a body from its caller.
  postApplyRecord(context, "queryStopLevelDetail", true, nullptr, std::move(onSuccess), std::move(onFailure));
}

void MineApi::stopLevelRecord(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                              api::Failure onFailure) {
  postApplyRecord(context, "stopLevelRecord", true, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::signLevelRecordDetail(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                    api::Failure onFailure) {
  postApplyRecord(context, "signLevelRecordDetail", true, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::confirmSignLevelRecord(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                     api::Failure onFailure) {
  // The body's defaultDraw, 1 or 2, decides whether the funds are withdrawn afterwards, so the
  // caller must set it before this call.
  postApplyRecord(context, "confirmSignLevelRecord", true, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::queryHisSignRecord(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                 api::Failure onFailure) {
  postApplyRecord(context, "queryHisSignRecord", true, body, std::move(onSuccess), std::move(onFailure));
}

void MineApi::oneClickUpdate(QObject* context, std::function<void(const BaseResponse&)> onSuccess,
                             api::Failure onFailure) {
  // This path lies outside "FinanceAppAPI/", so it is written out in full instead of being built
  // from kApplyRecord.
  post(context, QStringLiteral("Customer/user/oneClickUpdate"), true, nullptr,
       api::response(std::move(onSuccess), std::move(onFailure)));
}
