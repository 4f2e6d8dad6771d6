// The export pages of the trade history, which the client opens in the
// browser: the deals, the deal summary or the order records of the link's
// date range and name-or-code filter, as a CSV file (UTF-8, one line per
// row, the columns as the list queries name them). The link carries the
// session in its query (`token`, `uid`).
#pragma once

#include "api_types.h"
#include "trading_api.h"

namespace sandbox {

enum class TradeExport {
  Deals,    // FinanceAppAPI/trade/exportQueryTradeHolding
  Summary,  // FinanceAppAPI/trade/exportCengjiao
  Orders,   // FinanceAppAPI/trade/exportWeiTuo
};

ApiReply exportTradeRecords(TradingApi& trade, const ApiRequest& request, Session& session, TradeExport kind);

}  // namespace sandbox
