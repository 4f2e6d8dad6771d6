// The controller of the e-mail code dialog that confirms a card save. It
// reads the user's address from the user row, asks for a code (type "2") with
// a 60-second countdown, and saves the card with the typed code: a personal
// card through "saveUserBank", an institutional account through
// "saveOrganBank". A save that succeeds closes the dialog and announces
// EventBankCardResult, on which the tab reloads.
#pragma once

#include <QString>

#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/email_code_countdown.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_code_state.h"
#include "platform/controller.h"
#include "services/bean/req_bank_card.h"

class QWidget;

class MyEmailCodeLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Update identifiers: the address and the send-code button; the submit
  // button.
  static inline const QString kForm = QStringLiteral("emailCodeForm");
  static inline const QString kSubmit = QStringLiteral("emailCodeSubmit");

  // `isModify`: the code confirms a change of a card (else an added one).
  explicit MyEmailCodeLogic(bool isModify);

  MyEmailCodeState& state() { return state_; }
  EmailCodeCountdown& countdown() { return countdown_; }

  void onInit() override;

  void initUserInfo();
  void sendEmailCode();
  void changeSendCode(const QString& text);
  void submitInfo(QWidget* context, ReqAddBankCard request);
  void submitOrganInfo(QWidget* context, ReqAddOrganBankCard request);
  void deleteLogic(QWidget* context);

 private:
  // Checks the code; false (with the toast) when it is blank or a save runs.
  bool readyToSave();
  void saved(QWidget* context, bool personal);
  void failed(const QString& msg);

  MyEmailCodeState state_;
  EmailCodeCountdown countdown_;
};
