// Watchlist tests and pictures: a watchlist reply for stocks of the start-up
// caches, built by hand.
#pragma once

#include <QStringList>

#include "pages/splash/splash_state.h"
#include "services/bean/resp_optional_list.h"
#include "services/bean/stock_info.h"

namespace optional_test {

// The reply listing `innerCodes` (stocks of the splash's caches) in order,
// with their list prices.
inline RespOptionalList replyOf(const SplashState& splash, const QStringList& innerCodes) {
  OptionalList group;
  group.type = 3;
  for (const QString& code : innerCodes) {
    const StockInfo& stock = **splash.stockListMaps.find(code);
    OptionalInfo item;
    item.id = stock.id;
    item.name = stock.name;
    item.code = stock.code;
    item.innerCode = stock.innerCode;
    item.marketNo = stock.marketNo;
    item.type = stock.type;
    item.lastPrice = stock.lastPrice.toDouble();
    item.riseNum = stock.riseNum.toDouble();
    item.risePercent = stock.risePercent.toDouble();
    item.state = 1;
    group.list.append(item);
  }
  RespOptionalList reply;
  reply.code = QStringLiteral("0");
  reply.data = {group};
  return reply;
}

}  // namespace optional_test
