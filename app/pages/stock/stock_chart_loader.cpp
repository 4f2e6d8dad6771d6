/*
 * Sends the market requests of one chart feed and lets a reply through only while the choice
 * behind it is current. A request copies a counter as it is sent and its reply compares the copy
 * with the member: the stock counter for the snapshot and the hours, the chart counter for bars
 * and intraday points. The owner therefore calls stockChanged() or tabChanged() before it sends
 * the new requests; the other way round, their own replies would be dropped as late. Chart and
 * hours replies enter the feed before done() runs, so the callback finds them there.
 */
#include "pages/stock/stock_chart_loader.h"

#include "pages/stock/stock_chart_feed.h"
#include "platform/toaster.h"
#include "services/api/market_api.h"
#include "services/bean/stock_info.h"

namespace {
constexpr int kKLineLimit = 200;
}  // namespace

StockChartLoader::StockChartLoader(QObject* context, StockChartFeed& feed) : context_(context), feed_(feed) {}

void StockChartLoader::stockChanged() {
  ++stockGeneration_;
  // A new instrument outdates chart replies too: with counters at 4 and 9, a bar request sent at 9
  // is dropped once they read 5 and 10.
  ++chartGeneration_;
}

void StockChartLoader::tabChanged() { ++chartGeneration_; }

int StockChartLoader::businTypeOf(int type) {
  switch (type) {
    case 1: return 5;
    case 3: return 2;
    // Covers type 2 and also an unset type, such as the 0 passed when no stock is shown.
    default: return 6;
  }
}

std::function<void(const BaseResponse&)> StockChartLoader::toastWhile(quint64 generation,
                                                                      const quint64& current) const {
  // `current` is held by reference so that the counter is read when the failure arrives; it must
  // be a member that outlives the request, not a local.
  return [generation, &current](const BaseResponse& reply) {
    if (generation == current) platform::Toaster::toast(reply.msg);
  };
}

void StockChartLoader::getStockTick(const QString& contractNo, int businType,
                                    std::function<void(const RespStockTick&)> onReply) {
  const quint64 generation = stockGeneration_;
  MarketApi::getStockTick(
      context_, contractNo, businType,
      [this, generation, onReply = std::move(onReply)](const RespStockTick& reply) {
        if (generation == stockGeneration_) onReply(reply);
      },
      toastWhile(generation, stockGeneration_), true);
}

void StockChartLoader::getTradeTime(const StockInfo& stock, std::function<void()> done) {
  ReqTradeTime req;
  req.id = QString::number(stock.id);
  const quint64 generation = stockGeneration_;
  MarketApi::getTradeTime(context_, req, [this, generation, done = std::move(done)](const BaseResponse& reply) {
    // A reply that is not a string leaves the feed as it was, and done() is not called.
    if (generation != stockGeneration_ || !reply.data.is_string()) return;
    feed_.setTradeTime(QString::fromStdString(reply.data.get<std::string>()));
    done();
  });
}

void StockChartLoader::getKLineData(const StockInfo& stock, int klineType, std::function<void()> done) {
  ReqStockKLine req;
  req.businType = businTypeOf(stock.type);
  req.contractNo = stock.innerCode;
  req.klineType = klineType;
  req.limit = kKLineLimit;
  req.isDelay = MarketApi::isDelay();
  const quint64 generation = chartGeneration_;
  MarketApi::getKLineData(
      context_, req,
      [this, generation, done = std::move(done)](const RespStockKLine& reply) {
        if (generation != chartGeneration_) return;
        feed_.setKLineReply(reply);
        done();
      },
      toastWhile(generation, chartGeneration_));
}

void StockChartLoader::getMinuteData(const StockInfo& stock, std::function<void()> done) {
  ReqStockMinute req;
  req.businType = businTypeOf(stock.type);
  req.contractNo = stock.innerCode;
  req.isDelay = MarketApi::isDelay();
  const quint64 generation = chartGeneration_;
  MarketApi::getMinuteData(
      context_, req,
      [this, generation, done = std::move(done)](const RespStockMinute& reply) {
        if (generation != chartGeneration_) return;
        feed_.setMinuteReply(reply);
        done();
      },
      toastWhile(generation, chartGeneration_));
}
