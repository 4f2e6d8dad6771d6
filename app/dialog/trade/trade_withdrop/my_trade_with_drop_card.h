// The withdrawal dialog's card pop-up: rows of `rowSize` (the pop-up's width,
// a row's height) as the dialog's controller gives them; a click on a row fires
// EventWithDropResult with that card on the finance bus, and the dialog's
// controller closes the pop-up and takes the card.
#pragma once

#include "widgets/bank_card_pop_list.h"

class MyTradeWithDropCard : public BankCardPopList {
  Q_OBJECT
 public:
  MyTradeWithDropCard(QList<Card> cards, QSize rowSize, QWidget* parent = nullptr);
};
