#include "pages/trade/trade_new/trade_new_side_pages.h"

#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "platform/get.h"

TradeNewBuyPage::TradeNewBuyPage(QWidget* parent)
    : OrderFormPage(platform::Get::putIfAbsent<TradeNewBuyLogic>(), parent) {}

TradeNewSellPage::TradeNewSellPage(QWidget* parent)
    : OrderFormPage(platform::Get::putIfAbsent<TradeNewSellLogic>(), parent) {}
