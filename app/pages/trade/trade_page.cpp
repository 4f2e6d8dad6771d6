#include "pages/trade/trade_page.h"

#include "platform/get.h"

TradePage::TradePage() : PlaceholderPage(QStringLiteral("交易")), logic_(platform::Get::put<TradeLogic>()) {}
