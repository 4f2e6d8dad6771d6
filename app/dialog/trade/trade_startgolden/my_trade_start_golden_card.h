// The deposit notice's card pop-up: rows of `rowSize` (the pop-up's width,
// a row's height) as the notice's controller gives them; a click on a row fires
// EventStartGoldenResult with that card on the finance bus, and the notice's
// controller closes the pop-up and takes the card.
#pragma once

#include "widgets/bank_card_pop_list.h"

class MyTradeStartGoldenCard : public BankCardPopList {
  Q_OBJECT
 public:
  MyTradeStartGoldenCard(QList<Card> cards, QSize rowSize, QWidget* parent = nullptr);
};
