#include "pages/trade/trade_new/trade_new_side_pages.h"

#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "pages/trade/trade_screen_pick.h"
#include "platform/get.h"

namespace {

// A stock picked in the full form's own search goes through the trade
// screen, which shows it and hands it back to the side the box shows. A form
// built after the screen chose its stock (the sell form, built when first
// shown) starts on that stock, never on another or none.
OrderFormLogic& routedThroughTradeScreen(OrderFormLogic& form) {
  form.setStockRouter([&form](const QString& innerCode) {
    if (!TradeScreenPick::pick(innerCode)) form.clickStock(innerCode);
  });
  const QString shown = TradeScreenPick::shown();
  const std::shared_ptr<StockInfo>& held = form.state().stockInfo;
  if (!shown.isEmpty() && (!held || held->innerCode != shown)) form.clickStock(shown);
  return form;
}

}  // namespace

TradeNewBuyPage::TradeNewBuyPage(QWidget* parent)
    : OrderFormPage(routedThroughTradeScreen(platform::Get::putIfAbsent<TradeNewBuyLogic>()), parent) {}

TradeNewSellPage::TradeNewSellPage(QWidget* parent)
    : OrderFormPage(routedThroughTradeScreen(platform::Get::putIfAbsent<TradeNewSellLogic>()), parent) {}
