#include "pages/market/market_page.h"

#include "platform/get.h"

MarketPage::MarketPage() : PlaceholderPage(QStringLiteral("行情")), logic_(platform::Get::put<MarketLogic>()) {}
