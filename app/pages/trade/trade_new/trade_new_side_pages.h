// The two pages of the order-entry box. Each registers its form's controller
// when first built (a later build keeps the registered one, so the form keeps
// its stock and input while the trade screen lives).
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
