// Server calls of the order forms: a stock's trading rules, algorithmic
// orders and their configuration. Stock orders themselves go over the trade
// socket. Callbacks die with `context`.
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/algo_order_model.h"
#include "services/bean/min_change_model.h"
#include "services/bean/resp_algo_time_configure.h"

class TradeOrderApi {
 public:
  // "FinanceAppAPI/trade/queryMinChange": the reply's `data` as it came (the
  // caller reads it as MinChangeModel); a failure is dropped.
  static void getMinChange(QObject* context, const ReqMinChange& req,
                           std::function<void(const api::JsonValue&)> onSuccess);

  // The same query for a caller that goes on whatever the answer (closing
  // all positions one by one): `onResult` gets the reply whatever its code,
  // a transport failure as "999999" included. A reply that does not read as
  // an envelope, or one stopped by the session guard, calls nothing.
  static void getMinChange2(QObject* context, const ReqMinChange& req,
                            std::function<void(const BaseResponse&)> onResult);

  // "FinanceAppAPI/algo/algoTrade": the reply's `data` on success, its `msg`
  // otherwise. The form shows its own indicator.
  static void algoOrderTrade(QObject* context, const AlgoOrderModel& order,
                             std::function<void(const api::JsonValue&)> onSuccess, api::MessageFailure onFailure);

  // "FinanceAppAPI/user/queryAlgorithmConfig", the envelope only; a failure is
  // dropped.
  static void queryAlgoTimeConfigure(QObject* context, std::function<void(const RespAlgoTimeConfigure&)> onSuccess);
};
