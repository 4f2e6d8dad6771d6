// What the exchange dialog shows and holds: the currency given away, the
// principal available in it, the currency received, and the typed amount
// and remark.
#pragma once

#include <QString>

#include "platform/text_controller.h"

struct ExchangeState {
  // -1 none chosen yet, 0 HKD, 1 CNH.
  int outIndex = -1;
  // The principal available in the out currency, cut to whole cents, with
  // "," groups and 2 decimals; "" before a currency is chosen.
  QString availableMoney;
  // The other currency: "HKD" or "CNH"; "" before a currency is chosen.
  QString inCurrency;
  platform::TextController moneyController;
  platform::TextController remarkController;
  // An application is on its way: the button takes no second press.
  bool submitting = false;
};
