#include "services/api/market_api.h"

#include <QDebug>
#include <exception>
#include <optional>
#include <typeinfo>

#include "common/config/server_endpoints.h"
#include "services/api/api_support.h"
#include "utils/common/file_helpers.h"
#include "utils/common/file_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// A request record's keys and values, in its writer's order, as GET query
// items: texts as they are, numbers in their JSON form.
HttpManager::QueryItems queryItems(const Json::ordered_json& record) {
  HttpManager::QueryItems items;
  for (auto it = record.begin(); it != record.end(); ++it) {
    items.append({QString::fromStdString(it.key()), Json::Modes::textForm(it.value())});
  }
  return items;
}

void getQuotes(QObject* context, const QString& path, bool withLoading, const Json::ordered_json& query,
               HttpManager::ReplyHandler done) {
  HttpManager::getInstance().get(context, marketDataApiBaseUrl(), path, withLoading, queryItems(query),
                                 std::move(done));
}

// The whole reply read as T. The outcome goes to the start-up log first: the
// success line only once the reply has read, the failure line before `fail`.
template <class T>
HttpManager::ReplyHandler logged(const QString& okLine, const QString& failLine, std::function<void(const T&)> ok,
                                 MarketApi::Failure fail = {}) {
  return api::envelope([=](const BaseResponse& response, const api::JsonValue& body) {
    if (!isBusinessOK(response)) {
      FileHelpers::writeFile(failLine);
      if (fail) fail(response);
      return;
    }
    Json::Result<T> record = T::fromJson(body);
    if (!record) {
      qWarning().noquote() << "reply not read as" << typeid(T).name() << ":" << record.error().toString();
      return;
    }
    FileHelpers::writeFile(okLine);
    if (ok) ok(*record);
  });
}

// Hands the cached stock list to `onSuccess`; answers whether it was
// delivered. A missing, unreadable or damaged cache, or a callback that
// throws on it, counts as no cache.
bool deliverCachedStockList(const std::function<void(const RespStockIndex&)>& onSuccess) {
  const std::optional<QString> text = FileUtil::getResultFromCache();
  if (!text) return false;
  qInfo().noquote() << QStringLiteral("使用缓存");
  Json::Result<RespStockIndex> cached = respStockIndexFromJson(*text);
  if (!cached) {
    qWarning().noquote() << "stock-list cache not read:" << cached.error().toString();
    return false;
  }
  try {
    if (onSuccess) onSuccess(*cached);
    return true;
  } catch (const std::exception& e) {
    qWarning().noquote() << "stock-list cache not taken:" << e.what();
  } catch (...) {
    qWarning().noquote() << "stock-list cache not taken: unknown error";
  }
  return false;
}

// The server's stock list: logged, written to the cache, and delivered
// unless a cached list already was.
HttpManager::ReplyHandler freshStockList(bool deliveredFromCache,
                                         std::function<void(const RespStockIndex&)> onSuccess,
                                         MarketApi::Failure onFailure) {
  return api::envelope([=](const BaseResponse& response, const api::JsonValue& body) {
    if (!isBusinessOK(response)) {
      FileHelpers::writeFile(QStringLiteral("股票列表失败"));
      if (onFailure) onFailure(response);
      return;
    }
    Json::Result<RespStockIndex> record = RespStockIndex::fromJson(body);
    if (!record) {
      qWarning().noquote() << "reply not read as the stock list:" << record.error().toString();
      return;
    }
    FileHelpers::writeFile(QStringLiteral("股票列表成功"));
    FileUtil::writeToFile(respStockIndexToJson(*record));
    // A list already delivered from the cache stays in use for this run; the
    // fresh one serves the next start.
    if (deliveredFromCache) return;
    qInfo().noquote() << QStringLiteral("使用接口");
    if (onSuccess) onSuccess(*record);
  });
}

}  // namespace

int MarketApi::isDelay() { return SharedPrefs::getBool(PrefKeys::isDelayMarket, true) ? 0 : 1; }

void MarketApi::getStockTick(QObject* context, const QString& contractNo, int businType,
                             std::function<void(const RespStockTick&)> onSuccess, Failure onFailure, bool withLoading) {
  ReqStockTick req;
  req.businType = businType;
  req.contractNo = contractNo;
  req.tickType = 1;
  req.isDelay = isDelay();
  getQuotes(context, QStringLiteral("HqQueryApi/GetTick"), withLoading, req.toJson(),
            api::whole<RespStockTick>(std::move(onSuccess), std::move(onFailure)));
}

void MarketApi::getKLineData(QObject* context, const ReqStockKLine& req,
                             std::function<void(const RespStockKLine&)> onSuccess, Failure onFailure) {
  getQuotes(context, QStringLiteral("HqQueryApi/GetCurrentKline"), true, req.toJson(),
            api::whole<RespStockKLine>(std::move(onSuccess), std::move(onFailure)));
}

void MarketApi::getMinuteData(QObject* context, const ReqStockMinute& req,
                              std::function<void(const RespStockMinute&)> onSuccess, Failure onFailure) {
  getQuotes(context, QStringLiteral("HqQueryApi/GetCurrentFenShi"), true, req.toJson(),
            api::whole<RespStockMinute>(std::move(onSuccess), std::move(onFailure)));
}

void MarketApi::getStockMarketIndex(QObject* context, std::function<void(const RespStockMarketIndex&)> onSuccess) {
  ReqStockMarketIndex req;
  req.isDelay = isDelay();
  req.marketType = 3;
  getQuotes(context, QStringLiteral("HqQueryApi/GetMainIndexMsg"), false, req.toJson(),
            logged<RespStockMarketIndex>(QStringLiteral("调取获取主页行情成功"), QStringLiteral("调取获取主页行情失败"),
                                         std::move(onSuccess)));
}

void MarketApi::getStockIndex(QObject* context, std::function<void(const RespStockIndex&)> onSuccess,
                              Failure onFailure) {
  const bool deliveredFromCache = deliverCachedStockList(onSuccess);
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/stock/index"), false, nullptr,
                                  freshStockList(deliveredFromCache, std::move(onSuccess), std::move(onFailure)));
}

void MarketApi::queryMarkets(QObject* context, std::function<void(const RespStockMarket&)> onSuccess,
                             Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/queryMarkets"), false, nullptr,
                                  logged<RespStockMarket>(QStringLiteral("股票市场成功"), QStringLiteral("股票市场失败"),
                                                          std::move(onSuccess), std::move(onFailure)));
}

void MarketApi::queryRate(QObject* context, std::function<void(const RespRate&)> onSuccess, Failure onError) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/queryRate"), false, nullptr,
                                  logged<RespRate>(QStringLiteral("查询汇率成功"), QStringLiteral("查询汇率失败"),
                                                   std::move(onSuccess), std::move(onError)));
}

void MarketApi::queryMarketSub(QObject* context, std::function<void(const RespSubStockMarket&)> onSuccess,
                               Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/user/queryUserSub"), false, nullptr,
                                  api::whole<RespSubStockMarket>(std::move(onSuccess), std::move(onFailure)));
}

void MarketApi::getOptionalStockList(QObject* context, std::function<void(const RespOptionalList&)> onSuccess) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity"), false,
                                  nullptr, api::whole<RespOptionalList>(std::move(onSuccess)));
}

void MarketApi::getTradeTime(QObject* context, const ReqTradeTime& req,
                             std::function<void(const BaseResponse&)> onSuccess) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"), false,
                                  req.toJson(), api::response(std::move(onSuccess)));
}

void MarketApi::isStockOptional(QObject* context, const ReqIsOptional& req,
                                std::function<void(const BaseResponse&)> onSuccess) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity"), false,
                                  req.toJson(), api::response(std::move(onSuccess)));
}

void MarketApi::addStockOptional(QObject* context, const ReqAddOptional& req,
                                 std::function<void(const BaseResponse&)> onSuccess) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity"), true,
                                  req.toJson(), api::response(std::move(onSuccess)));
}

void MarketApi::deleteStockOptional(QObject* context, const ReqDeleteOptional& req,
                                    std::function<void(const BaseResponse&)> onSuccess) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/deleteOptionalCommodity"), true,
                                  req.toJson(), api::response(std::move(onSuccess)));
}
