// Instruments and quotes: the stock list (served from its cache file first),
// markets, exchange rates, the quote subscription level, main indexes, ticks,
// K-lines, intraday data, trading periods and the watchlist.
//
// Business calls are POSTs on the business base; the four quote calls are GETs
// on the market-data base. Every method is asynchronous: callbacks run on the
// event loop once the reply is in, and never after `context` is destroyed.
// A reply that does not read as the method's record calls nothing (the reason
// goes to the console); a transport failure, or a reply that is no envelope at
// all, arrives as code "999999".
//
// The start-up loads (stock list, markets, rates, main indexes) append their
// outcome to the start-up log before they call back.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>

#include "services/bean/req_optional.h"
#include "services/bean/req_stock_quote.h"
#include "services/bean/resp_optional_list.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/resp_stock_kline.h"
#include "services/bean/resp_stock_market.h"
#include "services/bean/resp_stock_market_index.h"
#include "services/bean/resp_stock_tick.h"
#include "services/bean/resp_sub_stock_market.h"
#include "utils/http/base_response.h"

class MarketApi {
 public:
  using Failure = std::function<void(const BaseResponse&)>;

  // Quote rows of one or more instruments: `contractNo` is one inner code or
  // several each followed by ","; businType 2 Shanghai/Shenzhen, 5 Hong Kong,
  // 6 US. GET "HqQueryApi/GetTick".
  static void getStockTick(QObject* context, const QString& contractNo, int businType,
                           std::function<void(const RespStockTick&)> onSuccess, Failure onFailure,
                           bool withLoading = false);
  // GET "HqQueryApi/GetCurrentKline", with the loading indicator.
  static void getKLineData(QObject* context, const ReqStockKLine& req,
                           std::function<void(const RespStockKLine&)> onSuccess, Failure onFailure);
  // GET "HqQueryApi/GetCurrentFenShi", with the loading indicator.
  static void getMinuteData(QObject* context, const ReqStockMinute& req,
                            std::function<void(const RespStockMinute&)> onSuccess, Failure onFailure);
  // GET "HqQueryApi/GetMainIndexMsg". Logs "调取获取主页行情成功" before the
  // callback, or "调取获取主页行情失败" and calls nothing.
  static void getStockMarketIndex(QObject* context, std::function<void(const RespStockMarketIndex&)> onSuccess);

  // The stock list, cache first. A readable cache file is delivered first
  // (console: "使用缓存"), before the server's reply is taken; meanwhile
  // "FinanceAppAPI/stock/index" is asked. A success logs "股票列表成功" and
  // replaces the cache file, and is delivered (console: "使用接口") only when
  // no cached list was; a failure logs "股票列表失败" and leaves the cache as
  // it was. So a call delivers once, unless the cached delivery throws, after
  // which the reply is delivered too.
  //
  // The cache file and the reply are parsed and decoded on the reply worker,
  // the stocks' search texts set there too (see fillSearchTexts), and the
  // cache file is written there; the logs and the deliveries happen on the
  // UI thread, from the event loop (never during the call).
  //
  // `onFailure`, when given, follows the failure line, whether or not a
  // cached list was delivered; a success reply that does not read as the
  // list fails too, so that the start-up can say so.
  static void getStockIndex(QObject* context, std::function<void(const RespStockIndex&)> onSuccess,
                            Failure onFailure = {});

  // "FinanceAppAPI/trade/queryMarkets". Logs "股票市场成功" before the
  // callback, or "股票市场失败" and then `onFailure` when given.
  static void queryMarkets(QObject* context, std::function<void(const RespStockMarket&)> onSuccess,
                           Failure onFailure = {});
  // "FinanceAppAPI/trade/queryRate". Logs "查询汇率成功" before the callback,
  // or "查询汇率失败" and then `onError` when given.
  static void queryRate(QObject* context, std::function<void(const RespRate&)> onSuccess, Failure onError = {});
  // "FinanceAppAPI/user/queryUserSub".
  static void queryMarketSub(QObject* context, std::function<void(const RespSubStockMarket&)> onSuccess,
                             Failure onFailure);

  // The watchlist; nothing on failure.
  static void getOptionalStockList(QObject* context, std::function<void(const RespOptionalList&)> onSuccess);
  // Trading periods: the reply's data is the text of "HH:mm-HH:mm" ranges
  // joined by "|". Nothing on failure.
  static void getTradeTime(QObject* context, const ReqTradeTime& req,
                           std::function<void(const BaseResponse&)> onSuccess);
  // The reply's data is true when the instrument is on the watchlist. Nothing
  // on failure.
  static void isStockOptional(QObject* context, const ReqIsOptional& req,
                              std::function<void(const BaseResponse&)> onSuccess);
  // With the loading indicator; nothing on failure.
  static void addStockOptional(QObject* context, const ReqAddOptional& req,
                               std::function<void(const BaseResponse&)> onSuccess);
  static void deleteStockOptional(QObject* context, const ReqDeleteOptional& req,
                                  std::function<void(const BaseResponse&)> onSuccess);

  // Success of a reply or reply record: a code of "0" or 0.
  template <class Reply>
  static bool isBusinessOK(const Reply& reply) {
    if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(reply.code)>>) {
      return reply.code == 0;
    } else {
      return reply.code == QLatin1String("0");
    }
  }

  // The quote flag of every quote request, read from the preference
  // is_delay_market at each call (never stored: delayed): 0 delayed, 1 real-time.
  static int isDelay();
};
