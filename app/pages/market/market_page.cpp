#include "pages/market/market_page.h"

#include "platform/get.h"
#include "utils/eventbus/eventbus_util.h"

MarketPage::MarketPage() : PlaceholderPage(QStringLiteral("行情")), logic_(platform::Get::put<MarketLogic>()) {}

void MarketLogic::onStockDoubleClick(const std::shared_ptr<StockInfo>& stock) {
  // The stock page takes the stock before the page switch shows it.
  eventbus().fire(EventChooseStock{stock, false, false});
  eventbus().fire(EventJumpPageView{2});
}
