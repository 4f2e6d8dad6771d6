// The bank-card tab's controller. It reads the signed-in user's row, loads
// the cards (type "1") and reloads them whenever a card was saved or removed
// (EventBankCardResult). It opens each card dialog with the values that
// dialog needs (dialogInput()); the dialogs answer by that event only.
//
// The list is the server's whole answer: a reply without cards empties the
// tab (a card removed elsewhere must not stay selectable), and only the
// reply of the latest query is taken, so a slow earlier one can never put
// back cards that a later one no longer holds.
//
// A user row that lacks a value reads that value as empty; it does not stop
// the other values from being read.
#pragma once

#include <QString>
#include <functional>

#include "pages/mine/account/bankcard/dailog/bank_card_dialog_input.h"
#include "pages/mine/account/bankcard/my_bank_card/my_bank_card_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class MyBankCardLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Update identifier of the tab: the bar and the table.
  static inline const QString kTab = QStringLiteral("bankCardTab");

  // Card dialogs the tab opens; by default they open in the dialog layer.
  enum class Dialog { Personal, Institutional, PersonalView, InstitutionalView, Removal };
  using Opener = std::function<void(Dialog)>;

  explicit MyBankCardLogic(Opener opener = {});

  MyBankCardState& state() { return state_; }

  void onInit() override;
  void onClose() override;

  void initBankCardListData();
  void initUserInfo();
  void clickBankIndex(int index);
  void addCard();
  void modifyCard();
  void deleteCard();
  void checkCard();
  bool isCheckOpen();
  // What a card dialog opened now is handed: the user's name and address,
  // the mode and the selected card.
  BankCardDialogInput dialogInput() const;

  // List queries sent so far.
  int queriesSent() const { return querySeq_; }

 private:
  void open(Dialog dialog);
  void openCardDialog();

  Opener opener_;
  MyBankCardState state_;
  Subscription subscriptionResult_;
  int querySeq_ = 0;
};
