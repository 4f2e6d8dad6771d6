// The two pages of the order-entry box. Each registers its form's controller
// when first built (a later build keeps the registered one, so the form keeps
// its stock and input while the trade screen lives); a page built while the
// trade screen shows another stock than its form holds loads that stock.
#pragma once

#include "pages/trade/trade_new/order_form_page.h"

class TradeNewBuyPage : public OrderFormPage {
  Q_OBJECT
 public:
  explicit TradeNewBuyPage(QWidget* parent = nullptr);
};

class TradeNewSellPage : public OrderFormPage {
  Q_OBJECT
 public:
  explicit TradeNewSellPage(QWidget* parent = nullptr);
};
