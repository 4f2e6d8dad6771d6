// What the bank-card tab shows and what it hands every card dialog it opens:
// the cards, the selected one, the mode of the next dialog and the signed-in
// user's organisation type, name and e-mail.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "services/bean/resp_bankcard_list.h"

struct MyBankCardState {
  using Card = std::shared_ptr<const BankCardListModel>;

  // The cards in the server's order.
  QList<Card> cardList;
  int selectIndex = 0;
  // Set by modify (true) and add (false) before the card dialog opens.
  bool isModify = false;
  // Set by modify and view: the selected card is of a bank outside the list.
  bool isOtherBank = false;
  // None until a list with cards has arrived.
  Card selectCard;
  // 0: a personal user; any other value keeps institutional accounts.
  int organUserType = 0;
  QString realName;
  QString email;
  // The user has an opened stock trading account.
  bool isStockEnable = false;
};
