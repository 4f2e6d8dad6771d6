// The card pop-up of the fund dialogs: one row per card, "<bank>  尾号<last
// four>", on the panel background; the list scrolls when the pop-up is lower
// than its rows. A click on a row hands that card to `onPick` (the dialogs
// fire their picker event with it).
#pragma once

#include <QList>
#include <functional>
#include <memory>

#include "widgets/text_pop_list.h"

struct BankCardListModel;

class BankCardPopList : public TextPopList {
  Q_OBJECT
 public:
  using Card = std::shared_ptr<const BankCardListModel>;

  BankCardPopList(QList<Card> cards, QSize rowSize, std::function<void(const Card&)> onPick,
                  QWidget* parent = nullptr);

  // The text of a card's row (and of the dialogs' card selectors).
  static QString rowText(const BankCardListModel& card);

 private:
  QList<Card> cards_;
};
