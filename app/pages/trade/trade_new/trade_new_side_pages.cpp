#include "pages/trade/trade_new/trade_new_side_pages.h"

#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "pages/trade/trade_screen_pick.h"
#include "platform/get.h"

namespace {

// A stock picked in the full form's own search goes through the trade
// screen, which shows it and hands it back to the side the box shows.
OrderFormLogic& routedThroughTradeScreen(OrderFormLogic& form) {
  form.setStockRouter([&form](const QString& innerCode) {
    if (!TradeScreenPick::pick(innerCode)) form.clickStock(innerCode);
  });
  return form;
}

}  // namespace

TradeNewBuyPage::TradeNewBuyPage(QWidget* parent)
    : OrderFormPage(routedThroughTradeScreen(platform::Get::putIfAbsent<TradeNewBuyLogic>()), parent) {}

TradeNewSellPage::TradeNewSellPage(QWidget* parent)
    : OrderFormPage(routedThroughTradeScreen(platform::Get::putIfAbsent<TradeNewSellLogic>()), parent) {}
