// Server calls that read the trading account: assets per currency,
// positions, orders of the day and their history, deals, the trade summary,
// the securities-lending pool, pending deposits, and the algorithmic orders
// (which it can also stop).
//
// Every method is static and hands its outcome to at most one callback:
// nothing when the reply does not read, when a session code stopped it, or
// when the failure has no callback. The lists of positions, orders, deals
// and algorithmic orders are the exception to the first: a reply of theirs that
// does not read reaches the failure callback. Callbacks die with `context`.
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/resp_algorithm_list.h"
#include "services/bean/resp_stock_order_deal_list.h"
#include "services/bean/resp_stock_order_list.h"
#include "services/bean/resp_stock_position_list.h"
#include "services/bean/resp_trade_golden_list.h"
#include "services/bean/resp_trade_pool_list.h"
#include "services/bean/resp_unit_asset.h"
#include "services/bean/stock_hz_info_model.h"

class TradeInfoApi {
 public:
  // "FinanceAppAPI/cash/queryUnitAssetsList", the envelope only, read on the
  // reply worker. A failure is dropped silently; a success that arrives as
  // text, not an object, is not read.
  static void getTradeInfo(QObject* context, std::function<void(const RespUnitAsset&)> onSuccess, bool withLoading);

  // "FinanceAppAPI/stock/queryStockHolding" with {todayyk: 1, ispush}:
  // `ispush` 1 when the reload follows a pushed change of margin ratios.
  static void getTradePositionList(QObject* context, std::function<void(const RespStockPositionList&)> onSuccess,
                                   int ispush, api::Failure onFailure, bool withLoading);
  // The same query, its reply read by `read` on the reply worker (as
  // api::shapedOffThread() makes one).
  static void getTradePositionList(QObject* context, HttpManager::OffThreadReader read, int ispush, bool withLoading);

  // "FinanceAppAPI/stock/queryStockOrder".
  static void getTradeOrderList(QObject* context, const ReqStockOrderList& req,
                                std::function<void(const RespStockOrderList&)> onSuccess, api::Failure onFailure,
                                bool withLoading);
  // The same query, its reply read by `read` on the reply worker.
  static void getTradeOrderList(QObject* context, const ReqStockOrderList& req, HttpManager::OffThreadReader read,
                                bool withLoading);

  // "FinanceAppAPI/stock/queryStockDeal", read on the reply worker like the
  // positions and orders.
  static void getOrderDealList(QObject* context, const ReqStockOrderDealList& req,
                               std::function<void(const RespStockOrderDealList&)> onSuccess, api::Failure onFailure,
                               bool withLoading);

  // "FinanceAppAPI/trade/getTradeTotal": the reply's `data` as it came (a
  // list of summary rows for StockHzInfoModel, or null).
  static void getHzOrderDealList(QObject* context, const ReqStockOrderHzList& req,
                                 std::function<void(const api::JsonValue&)> onSuccess, api::Failure onFailure,
                                 bool withLoading);

  // "FinanceAppAPI/trade/queryRqList", with the loading indicator.
  static void getTradePoolList(QObject* context, std::function<void(const RespTradePoolList&)> onSuccess,
                               api::Failure onFailure);

  // "FinanceAppAPI/charge/queryExchangeCharge", without the indicator.
  static void getGoldenList(QObject* context, std::function<void(const RespTradeGoldenList&)> onSuccess,
                            api::Failure onFailure);

  // "FinanceAppAPI/algo/algoQuery" with the caller's map ({algoType} when
  // filtered by kind), with the loading indicator.
  static void getAlgorithmList(QObject* context, const api::JsonValue& params,
                               std::function<void(const TradeAlgorithmList&)> onSuccess, api::Failure onFailure);

  // "FinanceAppAPI/algo/algoStop" with {stopType: 1 stop, 2 stop and cancel
  // its open orders; id}, with the loading indicator. Both callbacks get the
  // reply; the code decides which.
  static void tradeAlgoStopOperate(QObject* context, const api::JsonValue& params,
                                   std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure);
};
