// Stand-in until the buy form is built: the trade screen hands it the stock
// the user picks.
#pragma once

#include <QString>

#include "platform/controller.h"

class TradeNewBuyLogic : public platform::Controller {
 public:
  void clickStock(const QString& innerCode) { Q_UNUSED(innerCode); }
};
