/*
 * Sends the option requests: position lists, price enquiries, orders and file uploads. Each method
 * pairs a path with a reply handler that decides how much of the reply the caller sees: the whole
 * of it, its `data` typed or raw, the envelope, or only a message. The two position lists share
 * the handler positions(), written here because it accepts null as an empty list. Methods that
 * take a MessageFailure wrap it with failureMessage() so that it fits the same handlers. Nothing
 * is stored between calls.
 */
#include "services/api/trade_option_api.h"

namespace {

// Success: `data`, a list of positions; null counts as an empty list. Both
// position lists answer this way.
HttpManager::ReplyHandler positions(TradeOptionApi::Positions ok, api::Failure fail) {
  // The handler owns both callbacks, since it runs after the method that built it has handed them
  // over. The second parameter, the reply itself, is unnamed because the envelope's `data` is
  // enough here.
  return api::envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const api::JsonValue&) {
    // The code is tested before `data`. In the other order, a failed reply with null `data` would
    // reach the caller as a successful empty list.
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
      return;
    }
    // Null is caught before readList(), which is meant for a list. A successful reply with `data`
    // null thus calls `ok` once with no positions, so the caller can clear its table.
    if (response.data.is_null()) {
      if (ok) ok({});
      return;
    }
    auto list = Json::readList<TradeOptionModel>(response.data);
    // A success code with a malformed list counts as a failure: `fail` is passed on with the type
    // name and the reason, and `ok` is not called.
    if (!list) return api::failUnreadable(fail, "TradeOptionModel list", list.error().toString());
    if (ok) ok(*list);
  });
}

}  // namespace

void TradeOptionApi::getOptionList(QObject* context, const RepTradeOption& req, Positions onSuccess,
                                   api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/getUsersOption"), true, req.toJson(),
                                  positions(std::move(onSuccess), std::move(onFailure)));
}

void TradeOptionApi::getHistoryOptionList(QObject* context, const api::JsonValue& params, Positions onSuccess,
                                          api::Failure onFailure) {
  // Same handler as getOptionList(), so current and past positions treat null and unreadable lists
  // alike. Here the caller supplies the finished JSON map instead of a request type.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/getEndUsersOption"), true, params,
                                  positions(std::move(onSuccess), std::move(onFailure)));
}

void TradeOptionApi::optionDetail(QObject* context, const api::JsonValue& params,
                                  std::function<void(const TradeOptionModel&)> onSuccess) {
  // Only a success callback exists, so the caller is not told of a failure and should not tie the
  // end of a waiting state to this call.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/getUsersOptionInfo"), true, params,
                                  api::data<TradeOptionModel>(std::move(onSuccess)));
}

void TradeOptionApi::optionQuery(QObject* context, const ReqEnquiry& req,
                                 std::function<void(const api::JsonValue&)> onSuccess,
                                 api::MessageFailure onFailure) {
  // The caller gets `data` as raw JSON and has to check its shape before use.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/option/optionQueryPrice"), true, req.toJson(),
                                  api::rawData(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeOptionApi::searchEnquiryList(QObject* context, const ReqEnquiryList& req,
                                       std::function<void(const RespOptionalQuery&)> onSuccess,
                                       api::MessageFailure onFailure, bool withLoading) {
  // The result type is read from the whole reply. The loading flag is left to the caller, so the
  // same query can run with or without the indicator.
  HttpManager::getInstance().post(
      context, QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice"), withLoading, req.toJson(),
      api::whole<RespOptionalQuery>(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeOptionApi::enquiryListExpand(QObject* context, const ReqEnquiryListItem& req,
                                       std::function<void(const RespOptionalQuery&)> onSuccess,
                                       api::MessageFailure onFailure) {
  // Delivers the same result type as searchEnquiryList(), but for a single enquiry item and always
  // without the loading indicator.
  HttpManager::getInstance().post(
      context, QStringLiteral("FinanceAppAPI/option/optionQueryQueryPriceItem"), false, req.toJson(),
      api::whole<RespOptionalQuery>(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeOptionApi::createOrder(QObject* context, const ReqEnquiryApply& req,
                                 std::function<void(const api::JsonValue&)> onSuccess,
                                 api::MessageFailure onFailure) {
  // This creates an order on the server, so repeating the call sends a second request; nothing
  // here guards against duplicates.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/option/optionCreateOrder"), true,
                                  req.toJson(),
                                  api::rawData(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeOptionApi::modifyOrder(QObject* context, const ReqModifyOrder& req,
                                 std::function<void(const BaseResponse&)> onSuccess,
                                 api::MessageFailure onFailure) {
  // response() passes on the envelope, and `onFailure` gets just the message, so a caller that
  // needs the failure code cannot get it through this method.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/option/optionUpdateOrder"), true,
                                  req.toJson(),
                                  api::response(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeOptionApi::revokeOrder(QObject* context, const ReqOperateOrder& req,
                                 std::function<void(const BaseResponse&)> onSuccess,
                                 api::MessageFailure onFailure) {
  // Takes the same request type as orderDetail(); the path alone makes it a revocation instead of
  // a query.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/option/optionRevokeOrder"), true,
                                  req.toJson(),
                                  api::response(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeOptionApi::searchOrderList(QObject* context, const ReqQueryOrderList& req,
                                     std::function<void(const RespUnderlyingOrder&)> onSuccess,
                                     api::MessageFailure onFailure, bool withLoading) {
  // Uses wholeList() where the enquiry searches use whole(), so the two kinds of search differ in
  // how an unreadable reply is treated.
  HttpManager::getInstance().post(
      context, QStringLiteral("FinanceAppAPI/option/optionQueryOrder"), withLoading, req.toJson(),
      api::wholeList<RespUnderlyingOrder>(std::move(onSuccess), api::failureMessage(std::move(onFailure))));
}

void TradeOptionApi::orderDetail(QObject* context, const ReqOperateOrder& req,
                                 std::function<void(const UnderlyingListItem&)> onSuccess) {
  // The item is read from `data`, not from the whole reply, and as in optionDetail() there is no
  // failure callback.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/option/optionQueryOrderInfo"), true,
                                  req.toJson(), api::data<UnderlyingListItem>(std::move(onSuccess)));
}

void TradeOptionApi::optionUpload(QObject* context, const AddOptionFile& req,
                                  std::function<void(const api::JsonValue&)> onSuccess) {
  // This sends a JSON request, not the file's bytes through uploadImage() as the two methods below
  // do. A failure is not reported to the caller.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/option/addOptionFile"), true, req.toJson(),
                                  api::rawData(std::move(onSuccess)));
}

void TradeOptionApi::uploadPDF(QObject* context, const QString& filePath, const QString& fileName,
                               std::function<void(const RespUploadPicture&)> onSuccess, api::Failure onFailure) {
  // uploadImage() is used for a PDF too, despite its name. It takes the path of the local file and
  // the file name as separate arguments, and no loading flag.
  HttpManager::getInstance().uploadImage(context, QStringLiteral("FinanceAppAPI/upload/uploadFile"), filePath, fileName,
                                         api::data<RespUploadPicture>(std::move(onSuccess), std::move(onFailure)));
}

// Success delivers a single string, taken from the reply by message(), so the caller gets no typed
// rows from the import.
void TradeOptionApi::uploadExcel(QObject* context, const QString& filePath, const QString& fileName,
                                 std::function<void(const QString&)> onSuccess, api::Failure onFailure) {
  // Written with a leading slash; the client joins it to the base with one.
  HttpManager::getInstance().uploadImage(context, QStringLiteral("/FinanceAppAPI/option/queryPiceImport"), filePath,
                                         fileName, api::message(std::move(onSuccess), std::move(onFailure)));
}
