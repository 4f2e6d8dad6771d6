// Stand-in for the screen until it is built: its route, controller and page
// slot already exist.
#pragma once

#include <memory>

#include "platform/controller.h"
#include "widgets/placeholder_page.h"

class StockInfo;

class MarketLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Opens `stock` on the stock page: fires EventChooseStock (the stock, not
  // only when empty, not an index) and then EventJumpPageView to page 2.
  void onStockDoubleClick(const std::shared_ptr<StockInfo>& stock);
};

class MarketPage : public PlaceholderPage {
  Q_OBJECT
 public:
  MarketPage();

 private:
  MarketLogic& logic_;
};
