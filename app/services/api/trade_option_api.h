// Server calls of over-the-counter options: positions and their history, a
// position's detail, price enquiries and the enquiry list with its
// expansion rows, option orders (create, modify, revoke, list, detail),
// documents attached to a position, and the uploads of a signed PDF and of
// an Excel enquiry template.
//
// Every method is static and hands its outcome to at most one callback;
// methods without a failure callback do nothing on failure. A reply that
// does not read (a `data` of the wrong kind, a record that fails) reaches no
// callback. Callbacks die with `context`.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/enquiry_list.h"
#include "services/bean/option_requests.h"
#include "services/bean/resp_upload_picture.h"
#include "services/bean/trade_option_model.h"
#include "services/bean/underlying_list_item.h"

class TradeOptionApi {
 public:
  using Positions = std::function<void(const QList<TradeOptionModel>&)>;

  // "FinanceAppAPI/trade/getUsersOption", with the loading indicator; a null
  // `data` is an empty list.
  static void getOptionList(QObject* context, const RepTradeOption& req, Positions onSuccess, api::Failure onFailure);

  // "FinanceAppAPI/trade/getEndUsersOption" with the caller's map, with the
  // loading indicator; a null `data` is an empty list.
  static void getHistoryOptionList(QObject* context, const api::JsonValue& params, Positions onSuccess,
                                   api::Failure onFailure);

  // "FinanceAppAPI/trade/getUsersOptionInfo" with the caller's map ({id}),
  // with the loading indicator.
  static void optionDetail(QObject* context, const api::JsonValue& params,
                           std::function<void(const TradeOptionModel&)> onSuccess);

  // "FinanceAppAPI/option/optionQueryPrice", with the loading indicator.
  // Success gets the reply's `data`, failure the reply's message.
  static void optionQuery(QObject* context, const ReqEnquiry& req,
                          std::function<void(const api::JsonValue& data)> onSuccess, api::MessageFailure onFailure);

  // "FinanceAppAPI/option/optionQueryQueryPrice".
  static void searchEnquiryList(QObject* context, const ReqEnquiryList& req,
                                std::function<void(const RespOptionalQuery&)> onSuccess,
                                api::MessageFailure onFailure, bool withLoading = false);

  // "FinanceAppAPI/option/optionQueryQueryPriceItem", without the loading
  // indicator: the expansion rows of one enquiry.
  static void enquiryListExpand(QObject* context, const ReqEnquiryListItem& req,
                                std::function<void(const RespOptionalQuery&)> onSuccess,
                                api::MessageFailure onFailure);

  // "FinanceAppAPI/option/optionCreateOrder", with the loading indicator.
  static void createOrder(QObject* context, const ReqEnquiryApply& req,
                          std::function<void(const api::JsonValue& data)> onSuccess, api::MessageFailure onFailure);

  // "FinanceAppAPI/option/optionUpdateOrder", with the loading indicator.
  static void modifyOrder(QObject* context, const ReqModifyOrder& req,
                          std::function<void(const BaseResponse&)> onSuccess, api::MessageFailure onFailure);

  // "FinanceAppAPI/option/optionRevokeOrder", with the loading indicator.
  static void revokeOrder(QObject* context, const ReqOperateOrder& req,
                          std::function<void(const BaseResponse&)> onSuccess, api::MessageFailure onFailure);

  // "FinanceAppAPI/option/optionQueryOrder".
  static void searchOrderList(QObject* context, const ReqQueryOrderList& req,
                              std::function<void(const RespUnderlyingOrder&)> onSuccess,
                              api::MessageFailure onFailure, bool withLoading);

  // "FinanceAppAPI/option/optionQueryOrderInfo", with the loading indicator.
  static void orderDetail(QObject* context, const ReqOperateOrder& req,
                          std::function<void(const UnderlyingListItem&)> onSuccess);

  // "FinanceAppAPI/option/addOptionFile", with the loading indicator.
  static void optionUpload(QObject* context, const AddOptionFile& req,
                           std::function<void(const api::JsonValue& data)> onSuccess);

  // Multipart upload of a PDF to "FinanceAppAPI/upload/uploadFile" under
  // `fileName`; success gets where it was stored.
  static void uploadPDF(QObject* context, const QString& filePath, const QString& fileName,
                        std::function<void(const RespUploadPicture&)> onSuccess, api::Failure onFailure);

  // Multipart upload of an Excel enquiry template to
  // "/FinanceAppAPI/option/queryPiceImport"; success gets the reply's `msg`.
  static void uploadExcel(QObject* context, const QString& filePath, const QString& fileName,
                          std::function<void(const QString& msg)> onSuccess, api::Failure onFailure);
};
