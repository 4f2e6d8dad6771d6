#include "services/api/market_api.h"

#include <QDebug>
#include <QPointer>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>

#include "services/api/api_support.h"
#include "utils/common/file_helpers.h"
#include "utils/common/file_util.h"
#include "utils/common/reply_worker.h"
#include "utils/common/server_endpoints.h"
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
// A success whose records do not read fails too, so that no caller waits for
// it.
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
      FileHelpers::writeFile(failLine);
      if (fail) fail(api::unreadableReply(record.error().toString()));
      return;
    }
    FileHelpers::writeFile(okLine);
    if (ok) ok(*record);
  });
}

// One stock-list call: the cached list and then the server's reply, each
// read on the reply worker and handed over on the UI thread in that order
// (the worker keeps the order of its jobs and of their answers).
class StockListLoad : public std::enable_shared_from_this<StockListLoad> {
 public:
  using Delivery = std::function<void(const RespStockIndex&)>;

  StockListLoad(QObject* context, Delivery onSuccess, MarketApi::Failure onFailure)
      : context_(context), onSuccess_(std::move(onSuccess)), onFailure_(std::move(onFailure)) {}

  void readCache() {
    auto self = shared_from_this();
    ReplyWorker::instance().run<Read>(
        context_, [self, path = FileUtil::cacheFilePath()] { return self->readCacheFile(path); },
        [self](Read& cached) { self->deliverCache(cached); });
  }

  // On the worker: the reply as the UI thread is to take it. With a cached
  // list read, the fresh records only serve the cache file's text and are
  // released here; otherwise they come with their search texts set.
  HttpManager::Finish readReply(const api::JsonValue& body, qsizetype textSize) {
    if (const std::optional<QString> why = api::whyNoEnvelope(body)) return unreadable(*why);
    const Json::Result<BaseResponse> response = envelopeOf(body);
    if (!isBusinessOK(*response)) return failed(*response);
    Read fresh = readList(RespStockIndex::fromJson(body), textSize, !cacheRead_);
    // A list that does not read is a failed load too: the start-up must not
    // wait for it.
    if (fresh.error) {
      qWarning().noquote() << "reply not read as the stock list:" << *fresh.error;
      return unreadable(*fresh.error);
    }
    return [self = shared_from_this(), fresh] { self->storeReply(fresh); };
  }

 private:
  // A list as read on the worker: its cache text, and its records when they
  // are to be delivered; or why it did not read.
  struct Read {
    bool found = true;
    std::optional<QString> error;
    std::optional<RespStockIndex> list;
    QByteArray cacheText;
  };

  // The failure of a reply that does not read: its sentence is in the UI's
  // language, so it is made on the UI thread.
  HttpManager::Finish unreadable(const QString& why) {
    return [self = shared_from_this(), why] { self->failed(api::unreadableReply(why))(); };
  }

  // On the UI thread: the failure line, then the caller's failure callback.
  HttpManager::Finish failed(BaseResponse failure) {
    return [self = shared_from_this(), failure] {
      FileHelpers::writeFile(QStringLiteral("股票列表失败"));
      if (self->onFailure_) self->onFailure_(failure);
    };
  }

  Read readList(Json::Result<RespStockIndex> record, qsizetype textSize, bool keepRecords) const {
    Read out;
    if (!record) {
      out.error = record.error().toString();
      return out;
    }
    out.cacheText = stockListCacheText(*record, textSize);
    if (keepRecords) {
      fillSearchTexts(*record);
      out.list = std::move(*record);
    }
    return out;
  }

  Read readCacheFile(const QString& path) {
    const std::optional<QByteArray> bytes = FileUtil::readCache(path);
    if (!bytes) {
      Read none;
      none.found = false;
      return none;
    }
    Read out = readCachedText(*bytes);
    cacheRead_ = out.list.has_value();
    return out;
  }

  static Read readCachedText(const QByteArray& text) {
    Read out;
    Json::Result<RespStockIndex> record = Json::readText<RespStockIndex>(text);
    if (!record) {
      out.error = record.error().toString();
      return out;
    }
    fillSearchTexts(*record);
    out.list = std::move(*record);
    return out;
  }

  // A missing or damaged cache, or a callback that throws on it, counts as
  // no cache: the server's list is then delivered.
  void deliverCache(const Read& cached) {
    if (!cached.found) return;
    qInfo().noquote() << QStringLiteral("使用缓存");
    if (cached.error) {
      qWarning().noquote() << "stock-list cache not read:" << *cached.error;
      return;
    }
    try {
      if (onSuccess_) onSuccess_(*cached.list);
      deliveredFromCache_ = true;
    } catch (const std::exception& e) {
      qWarning().noquote() << "stock-list cache not taken:" << e.what();
    } catch (...) {
      qWarning().noquote() << "stock-list cache not taken: unknown error";
    }
  }

  void storeReply(const Read& fresh) {
    FileHelpers::writeFile(QStringLiteral("股票列表成功"));
    ReplyWorker::instance().run([path = FileUtil::cacheFilePath(), text = fresh.cacheText] {
      FileUtil::writeCache(path, text);
    });
    // A list already delivered from the cache stays in use for this run; the
    // fresh one serves the next start, and what its reading took is handed
    // back once its cache text is written.
    if (deliveredFromCache_) {
      ReplyWorker::instance().returnFreedMemory();
      return;
    }
    qInfo().noquote() << QStringLiteral("使用接口");
    if (fresh.list) {
      if (onSuccess_) onSuccess_(*fresh.list);
      return;
    }
    // The cached list read but its delivery threw after the worker had let
    // the fresh records go: they are read again from their cache text.
    auto self = shared_from_this();
    ReplyWorker::instance().run<Read>(
        context_, [text = fresh.cacheText] { return readCachedText(text); },
        [self](Read& again) {
          if (again.list && self->onSuccess_) self->onSuccess_(*again.list);
        });
  }

  QPointer<QObject> context_;
  Delivery onSuccess_;
  MarketApi::Failure onFailure_;
  // Worker side: the cached list read, so the reply's records are not kept.
  std::atomic<bool> cacheRead_{false};
  // UI side: the cached list was delivered.
  bool deliveredFromCache_ = false;
};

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
  auto load = std::make_shared<StockListLoad>(context, std::move(onSuccess), std::move(onFailure));
  load->readCache();
  HttpManager::getInstance().postReadOffThread(context, QStringLiteral("FinanceAppAPI/stock/index"), false, nullptr,
                                               [load](const api::JsonValue& body, qsizetype textSize) {
                                                 return load->readReply(body, textSize);
                                               });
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
