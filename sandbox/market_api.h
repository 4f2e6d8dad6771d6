// Handlers of the market paths: the stock list, markets and rates of the
// business API, and the ticks, K-lines, intraday data and main indexes of
// the market-data API.
#pragma once

#include <QByteArray>
#include <QDateTime>

#include "api_types.h"
#include "market.h"

namespace sandbox {

class MarketApi {
 public:
  // Builds and serializes the stock list once: it is large and never changes in a run.
  explicit MarketApi(const Market& market);

  ApiReply stockList(const ApiRequest& request) const;
  ApiReply markets(const ApiRequest& request) const;
  ApiReply rates(const ApiRequest& request) const;
  ApiReply tradeTime(const ApiRequest& request) const;
  ApiReply accountOpeningLists(const ApiRequest& request) const;

  ApiReply ticks(const ApiRequest& request) const;
  ApiReply klines(const ApiRequest& request) const;
  ApiReply intraday(const ApiRequest& request) const;
  ApiReply mainIndexes(const ApiRequest& request) const;

  // One stock-list item (also the source of the watchlist items).
  static Json stockInfo(const Instrument& instrument);

 private:
  // Delayed quotes (isDelay 0) run fifteen minutes behind.
  QDateTime quoteTime(const ApiRequest& request) const;
  const Instrument* instrumentOf(const ApiRequest& request, const char* key) const;

  const Market& market_;
  QByteArray stockList_;
};

}  // namespace sandbox
