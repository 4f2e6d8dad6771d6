// Server calls of the account centre: the capital-flow queries, the
// financing contracts and the annual review's one-click update.
//
// Every method is static, POSTs the caller's body (a JSON object the caller
// builds; the method adds nothing but the envelope) and hands its outcome to
// exactly one callback (or none: a reply that does not read, a session code,
// a failure without a failure callback). Callbacks die with `context`.
// Dates in bodies are texts "yyyy-MM-dd".
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/resp_fund_details.h"
#include "services/bean/resp_fund_transfer_details.h"

class MineApi {
 public:
  using ReplyMap = std::function<void(const api::JsonValue& reply)>;
  using FundDetails = std::function<void(const RespFundDetails&)>;
  using FundTransferDetails = std::function<void(const RespFundTransferDetails&)>;

  // Capital flow, all without the loading indicator. The reply is read
  // whole; a successful reply whose `data` is not a list of entries reaches
  // neither callback.

  // "FinanceAppAPI/charge/queryUserCashFlow" with {startDate, endDate, type}:
  // 3 deposits, 4 withdrawals, 9 interest, 26 option premiums, 25 option income.
  static void queryCashFlow(QObject* context, const api::JsonValue& body, FundDetails onSuccess,
                            api::Failure onFailure);
  // "FinanceAppAPI/trade/queryTradeSxf" with {startDate, endDate}: trading fees.
  static void queryTradeSxf(QObject* context, const api::JsonValue& body, FundDetails onSuccess,
                            api::Failure onFailure);
  // "FinanceAppAPI/trade/queryTradeYk" with {startDate, endDate}: realised profit and loss.
  static void queryTradeYk(QObject* context, const api::JsonValue& body, FundDetails onSuccess,
                           api::Failure onFailure);
  // "FinanceAppAPI/charge/queryUserTransfer" with {startDate, endDate} and
  // `type` 27 (internal transfers) or 28 (exchanges); without `type` the
  // fund transfers.
  static void transferAccount(QObject* context, const api::JsonValue& body, FundTransferDetails onSuccess,
                              api::Failure onFailure);
  // "FinanceAppAPI/charge/queryCashFlowEquity" with {dateStart, dateEnd}:
  // dividends and taxes.
  static void queryCashFlowEquity(QObject* context, const api::JsonValue& body, FundTransferDetails onSuccess,
                                  api::Failure onFailure);

  // Financing contracts, under "FinanceAppAPI/userApplyRecord/".

  // ".../recordPullList" with an empty body, no loading indicator. Success:
  // the reply's `data`, an object with the lists effectMonthList,
  // levelRateList, warnLineList and closeLineList of ConfigurationItem.
  static void queryConfigure(QObject* context, const api::JsonValue& body,
                             std::function<void(const api::JsonValue& data)> onSuccess, api::Failure onFailure);
  // ".../queryRecord": an empty body for every contract, {id} for one; the
  // loading indicator as the caller says. Success: the whole reply map.
  static void queryFinanceRecord(QObject* context, const api::JsonValue& body, bool withLoading, ReplyMap onSuccess,
                                 api::Failure onFailure);
  // ".../saveRecord" with {businessType "3", leverRate, effectMonth,
  // accountNo}, with the loading indicator. Success: the whole reply map.
  static void submitFinancing(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                              api::Failure onFailure);
  // ".../changeContractRate" with {rate}, with the loading indicator.
  static void changeContractRate(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                 api::Failure onFailure);
  // ".../renewalLevelRecord" with {id, types: 1 renew, 2 end at expiry},
  // with the loading indicator.
  static void renewalLevelRecord(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                 api::Failure onFailure);
  // ".../levelRecordNotRemind" with {id}, with the loading indicator. Either
  // callback gets the reply.
  static void financeNoRemind(QObject* context, const api::JsonValue& body,
                              std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure);
  // ".../queryLastTradeDate" with {id}, no loading indicator.
  static void queryLastTradeDate(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                 api::Failure onFailure);
  // ".../queryStopLevelDetail", the envelope only, with the loading
  // indicator: the estimated figures of an early termination.
  static void queryStopLevelDetail(QObject* context, ReplyMap onSuccess, api::Failure onFailure);
  // ".../stopLevelRecord" with an empty body, with the loading indicator:
  // applies for the early termination.
  static void stopLevelRecord(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                              api::Failure onFailure);
  // ".../signLevelRecordDetail" with {applyId}, with the loading indicator:
  // the termination letter's figures.
  static void signLevelRecordDetail(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                    api::Failure onFailure);
  // ".../confirmSignLevelRecord" with {applyId, defaultDraw: 1 withdraw the
  // funds afterwards, 2 not}, with the loading indicator.
  static void confirmSignLevelRecord(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                     api::Failure onFailure);
  // ".../queryHisSignRecord" with {applyId}, with the loading indicator: the
  // signed letter.
  static void queryHisSignRecord(QObject* context, const api::JsonValue& body, ReplyMap onSuccess,
                                 api::Failure onFailure);

  // "Customer/user/oneClickUpdate", the envelope only, with the loading
  // indicator: the annual review's one-click update. Either callback gets
  // the reply.
  static void oneClickUpdate(QObject* context, std::function<void(const BaseResponse&)> onSuccess,
                             api::Failure onFailure);
};
