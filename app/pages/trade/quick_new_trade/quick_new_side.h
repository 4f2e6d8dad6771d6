// The two forms of the quick-order dialog (limit orders only, with the
// stock trading account shown) and their pages. The dialog removes the
// controllers when it closes.
#pragma once

#include "pages/trade/trade_new/order_form_logic.h"
#include "pages/trade/trade_new/order_form_page.h"

class QuickNewBuyLogic : public OrderFormLogic {
  Q_OBJECT
 public:
  QuickNewBuyLogic() : OrderFormLogic(Side::Buy, Kind::Quick) {}
};

class QuickNewSellLogic : public OrderFormLogic {
  Q_OBJECT
 public:
  QuickNewSellLogic() : OrderFormLogic(Side::Sell, Kind::Quick) {}
};

class QuickNewBuyPage : public OrderFormPage {
  Q_OBJECT
 public:
  explicit QuickNewBuyPage(QWidget* parent = nullptr);
};

class QuickNewSellPage : public OrderFormPage {
  Q_OBJECT
 public:
  explicit QuickNewSellPage(QWidget* parent = nullptr);
};
