// The deposit notice's card pop-up: rows 30 high; a click on a row fires
// EventStartGoldenResult with that card on the finance bus, and the notice's
// controller closes the pop-up and takes the card.
#pragma once

#include "widgets/bank_card_pop_list.h"

class MyTradeStartGoldenCard : public BankCardPopList {
  Q_OBJECT
 public:
  // `row` is the size of one row, as wide as the pop-up.
  MyTradeStartGoldenCard(QList<Card> cards, QSize row, QWidget* parent = nullptr);
};
