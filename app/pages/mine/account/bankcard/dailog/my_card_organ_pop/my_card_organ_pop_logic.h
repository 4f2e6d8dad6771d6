// The institutional bank-account dialog's controller: it fills the six
// fields from the account it is opened with when changing, checks that none is
// blank (in a fixed order) and hands the request to the e-mail code dialog,
// which saves it. It sends nothing itself.
//
// The list and the request name the values differently: the list's
// `bankAccount` is the account name and its `cardNoEdit` the number, while
// the request carries the name as `bankUser` and the number as
// `bankAccount`.
#pragma once

#include <functional>

#include "pages/mine/account/bankcard/dailog/my_card_organ_pop/my_card_organ_pop_state.h"
#include "pages/mine/account/bankcard/dailog/bank_card_dialog_input.h"
#include "platform/controller.h"
#include "services/bean/req_bank_card.h"

class QWidget;

class MyCardOrganPopLogic : public platform::Controller {
  Q_OBJECT
 public:
  using CodeOpener = std::function<void(const ReqAddOrganBankCard&)>;

  explicit MyCardOrganPopLogic(const BankCardDialogInput& input, CodeOpener openCode = {});

  MyCardOrganPopState& state() { return state_; }

  ReqAddOrganBankCard buildRequest() const;
  void submit(QWidget* context);
  void closeDialog(QWidget* context);

 private:
  CodeOpener openCode_;
  // The dialog changes a card (else it adds one).
  bool isModify_ = false;
  MyCardOrganPopState state_;
};
