// The controller of the e-mail verification of a card removal. It takes the
// user's address it is opened with, asks for a code (type "2") with a
// 60-second countdown, and removes the card selected when the dialog opened
// with the typed code ("unbundUserBank"). A removal that succeeds closes the
// dialog and announces EventBankCardResult.
#pragma once

#include <QString>

#include "pages/mine/account/bankcard/dailog/bank_card_dialog_input.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/alone_verf/email_verf/email_vef_state.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/email_code_countdown.h"
#include "platform/controller.h"

class QWidget;

class EmailVefLogic : public platform::Controller {
  Q_OBJECT
 public:
  static inline const QString kForm = QStringLiteral("emailVefForm");
  static inline const QString kSubmit = QStringLiteral("emailVefSubmit");

  explicit EmailVefLogic(const BankCardDialogInput& input);

  EmailVefState& state() { return state_; }
  EmailCodeCountdown& countdown() { return countdown_; }

  void sendEmailCode();
  void changeSendCode(const QString& text);
  void submitInfo(QWidget* context);
  void deleteLogic(QWidget* context);

 private:
  EmailVefState state_;
  EmailCodeCountdown countdown_;
};
