/*
 * Queries the trading account and turns the replies into typed results for the caller's callbacks.
 * Replies that can grow large go through postDecoded() and are read on the reply worker, with only
 * the finished result returning to the UI thread; the others go through post() with a ready-made
 * handler. Positions and orders have two overloads each, where the one with callbacks builds a
 * reader and forwards to the one that sends the query. getTradeInfo() is the only method that
 * writes its own reader.
 */
#include "services/api/trade_info_api.h"

namespace {

const QString kUnitAssets = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");

}  // namespace

// There is no failure callback, so a caller hears nothing when the request fails and must not wait
// for `onSuccess` to end a busy state. The reader checks in order: is the text JSON, does the
// envelope read, is the code a success, is the body an object, do the assets read. The first check
// that fails ends it.
void TradeInfoApi::getTradeInfo(QObject* context, std::function<void(const RespUnitAsset&)> onSuccess,
                                bool withLoading) {
  // Read on the reply worker, a reply handed over as text included, so that
  // no size of it holds the UI thread; only the assets come back to it.
  HttpManager::getInstance().postDecoded(
      context, kUnitAssets, withLoading, nullptr,
      [ok = std::move(onSuccess)](const api::JsonValue& body, qsizetype) -> HttpManager::Finish {
        // A reply handed over as text is decoded for the success test only:
        // the assets are read from a decoded object alone.
        std::optional<api::JsonValue> parsed;
        if (body.is_string()) {
          // `parsed` stays empty for a reply that is already decoded, which is how the envelope
          // read below picks its source.
          parsed = Json::parse(QByteArray::fromStdString(body.get_ref<const std::string&>()));
          if (!parsed) {
            api::detail::warnUnreadable("BaseResponse", QStringLiteral("not JSON text"));
            // An empty Finish leaves nothing to run on the UI thread, so `onSuccess` is not
            // called.
            return {};
          }
        }
        auto response = BaseResponse::fromJson(parsed ? *parsed : body);
        if (!response) {
          api::detail::warnUnreadable("BaseResponse", response.error().toString());
          return {};
        }
        // This test comes before the one for an object, so a business failure is dropped without a
        // warning whatever form it came in. A success sent as text passes here and stops at the
        // next test, with a warning.
        if (!isBusinessOK(*response)) return {};
        if (!body.is_object()) {
          api::detail::warnUnreadable("RespUnitAsset", QStringLiteral("the reply arrived as text"));
          return {};
        }
        // The assets are read from the whole reply, not from the `data` of the envelope.
        auto assets = RespUnitAsset::fromJson(body);
        if (!assets) {
          api::detail::warnUnreadable("RespUnitAsset", assets.error().toString());
          return {};
        }
        // The shared pointer lets the closure be copied without copying the assets. It is
        // `mutable` because its last step empties `assets`, and so it may run only once: a second
        // run would dereference a null pointer.
        return [ok, assets = std::make_shared<RespUnitAsset>(std::move(*assets))]() mutable {
          if (ok) ok(*assets);
          // Handing the assets over comes after the callback, which is still reading them. A
          // receiver that needs them beyond its own call must copy them, not keep the reference.
          ReplyWorker::instance().release(std::exchange(assets, {}));
        };
      });
}

void TradeInfoApi::getTradePositionList(QObject* context, std::function<void(const RespStockPositionList&)> onSuccess,
                                        int ispush, api::Failure onFailure, bool withLoading) {
  // wholeOffThread() packs both callbacks into one reader, so this overload and the next send
  // exactly the same query and differ only in who reads the reply.
  getTradePositionList(context, api::wholeOffThread<RespStockPositionList>(std::move(onSuccess), std::move(onFailure)),
                       ispush, withLoading);
}

void TradeInfoApi::getTradePositionList(QObject* context, HttpManager::OffThreadReader read, int ispush,
                                        bool withLoading) {
  api::JsonValue params = api::JsonValue::object();
  // `todayyk` is fixed, while `ispush` is the caller's: a call with `ispush` 0 sends todayyk 1 and
  // ispush 0.
  params["todayyk"] = 1;
  params["ispush"] = ispush;
  HttpManager::getInstance().postDecoded(context, QStringLiteral("FinanceAppAPI/stock/queryStockHolding"), withLoading,
                                         std::move(params), std::move(read));
}

void TradeInfoApi::getTradeOrderList(QObject* context, const ReqStockOrderList& req,
                                     std::function<void(const RespStockOrderList&)> onSuccess, api::Failure onFailure,
                                     bool withLoading) {
  // Forwards like the callback overload for positions, so a change to the order query belongs in
  // the overload below.
  getTradeOrderList(context, req, api::wholeOffThread<RespStockOrderList>(std::move(onSuccess), std::move(onFailure)),
                    withLoading);
}

void TradeInfoApi::getTradeOrderList(QObject* context, const ReqStockOrderList& req, HttpManager::OffThreadReader read,
                                     bool withLoading) {
  // The body is built from `req` during this call, so the caller's request object need not outlive
  // it.
  HttpManager::getInstance().postDecoded(context, QStringLiteral("FinanceAppAPI/stock/queryStockOrder"), withLoading,
                                         req.toJson(), std::move(read));
}

void TradeInfoApi::getOrderDealList(QObject* context, const ReqStockOrderDealList& req,
                                    std::function<void(const RespStockOrderDealList&)> onSuccess,
                                    api::Failure onFailure, bool withLoading) {
  // A day's deals may be thousands of rows: read on the reply worker.
  HttpManager::getInstance().postDecoded(
      context, QStringLiteral("FinanceAppAPI/stock/queryStockDeal"), withLoading, req.toJson(),
      api::wholeOffThread<RespStockOrderDealList>(std::move(onSuccess), std::move(onFailure)));
}

void TradeInfoApi::getHzOrderDealList(QObject* context, const ReqStockOrderHzList& req,
                                      std::function<void(const api::JsonValue&)> onSuccess, api::Failure onFailure,
                                      bool withLoading) {
  // The rows are passed on as untyped JSON, so the receiver has to handle null as well as a list.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/getTradeTotal"), withLoading,
                                  req.toJson(), api::rawData(std::move(onSuccess), std::move(onFailure)));
}

void TradeInfoApi::getTradePoolList(QObject* context, std::function<void(const RespTradePoolList&)> onSuccess,
                                    api::Failure onFailure) {
  // whole() reads the type from the entire reply, so RespTradePoolList covers the envelope too,
  // not just `data`.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/trade/queryRqList"), true, nullptr,
                                  api::whole<RespTradePoolList>(std::move(onSuccess), std::move(onFailure)));
}

void TradeInfoApi::getGoldenList(QObject* context, std::function<void(const RespTradeGoldenList&)> onSuccess,
                                 api::Failure onFailure) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/charge/queryExchangeCharge"), false, nullptr,
                                  api::whole<RespTradeGoldenList>(std::move(onSuccess), std::move(onFailure)));
}

void TradeInfoApi::getAlgorithmList(QObject* context, const api::JsonValue& params,
                                    std::function<void(const TradeAlgorithmList&)> onSuccess, api::Failure onFailure) {
  // wholeList() instead of whole(): with it, a reply that does not read reaches `onFailure` and is
  // not just dropped.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/algo/algoQuery"), true, params,
                                  api::wholeList<TradeAlgorithmList>(std::move(onSuccess), std::move(onFailure)));
}

void TradeInfoApi::tradeAlgoStopOperate(QObject* context, const api::JsonValue& params,
                                        std::function<void(const BaseResponse&)> onSuccess, api::Failure onFailure) {
  // Unlike the queries above, this changes orders on the server. `params` is sent unchecked, so
  // the caller answers for the right id and stop type.
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/algo/algoStop"), true, params,
                                  api::response(std::move(onSuccess), std::move(onFailure)));
}
