// What the bank-card tab hands a card dialog when it opens it. The dialogs
// take these values once, at opening, and read nothing of the tab; they
// answer the tab by EventBankCardResult once a card was saved or removed.
#pragma once

#include <QString>
#include <memory>

#include "services/bean/resp_bankcard_list.h"

struct BankCardDialogInput {
  // The signed-in user's real name and e-mail address (removal codes go
  // there).
  QString realName;
  QString email;
  // The card dialog changes `card` (true) or adds a card (false).
  bool isModify = false;
  // `card` is of a bank outside the bank list.
  bool isOtherBank = false;
  // The card selected in the tab; none while the tab holds no card.
  std::shared_ptr<const BankCardListModel> card;
};
