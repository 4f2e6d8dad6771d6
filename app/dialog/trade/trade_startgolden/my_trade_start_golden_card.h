// The deposit notice's card pop-up: rows 30 high; a click on a row fires
// EventStartGoldenResult with that card on the finance bus, and the notice's
// controller closes the pop-up and takes the card.
#pragma once

#include "widgets/bank_card_pop_list.h"

class MyTradeStartGoldenCard : public BankCardPopList {
  Q_OBJECT
 public:
  explicit MyTradeStartGoldenCard(QList<Card> cards, QWidget* parent = nullptr);
};
