// Server calls of the funds dialogs: the withdrawable amount and penalty
// rate, withdrawals, HKD/CNH exchange, the offline deposit notice and the
// upload of its voucher pictures. Callbacks die with `context`.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/req_trade_offline_golden.h"
#include "services/bean/req_withdrawal.h"
#include "services/bean/resp_upload_picture.h"

class TradeSubmitApi {
 public:
  // "FinanceAppAPI/charge/queryWithdrawalInterest" with {currency} (and
  // {userid} from the internal-transfer dialog): `data` read as FxCashModel.
  static void queryCanCashMoney(QObject* context, const api::JsonValue& params,
                                std::function<void(const FxCashModel&)> onSuccess, api::Failure onFailure);

  // "FinanceAppAPI/charge/withdrawal", with the loading indicator.
  static void cash(QObject* context, const ReqWithdrawal& req, std::function<void(const BaseResponse&)> onSuccess,
                   api::MessageFailure onFailure);

  // "FinanceAppAPI/charge/exchangeCurrency" with {currency given away,
  // amount, remark}, with the loading indicator.
  static void exchange(QObject* context, const api::JsonValue& params,
                       std::function<void(const BaseResponse&)> onSuccess, api::MessageFailure onFailure);

  // "FinanceAppAPI/charge/xianxia": the reply's `data` as it came.
  static void getOfflineGolden(QObject* context, const ReqTradeOfflineGolden& req,
                               std::function<void(const api::JsonValue&)> onSuccess, api::Failure onFailure);

  // "FinanceAppAPI/upload/uploadFile": the picture at `filePath` as a
  // multipart form (file named <ms since epoch>.jpg, uid, token), with the
  // loading indicator; `data` read as RespUploadPicture.
  static void getUploadPicture(QObject* context, const QString& filePath,
                               std::function<void(const RespUploadPicture&)> onSuccess, api::Failure onFailure);
};
