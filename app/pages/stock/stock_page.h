// Stand-in for the screen until it is built: its route, controller and page
// slot already exist.
#pragma once

#include "platform/controller.h"
#include "widgets/placeholder_page.h"

class StockLogic : public platform::Controller {
  Q_OBJECT
 public:
};

class StockPage : public PlaceholderPage {
  Q_OBJECT
 public:
  StockPage();

 private:
  StockLogic& logic_;
};
