// The e-mail verification of a card removal, 350 x 190: the head bar
// "邮箱验证", the masked address, the code field with the send-code button,
// "提交". Constructing it registers a new EmailVefLogic with the address and
// card the tab hands it; the close icon removes nothing.
#pragma once

#include <QPointer>

#include "pages/mine/account/bankcard/dailog/my_card_pop/alone_verf/email_verf/email_vef_logic.h"
#include "widgets/dialog_frame.h"

class FieldDisablePage;
class MyAlertFieldPage;
class MyEmailSendCodePage;

class EmailVefPage : public DialogFrame {
  Q_OBJECT
 public:
  // Opened by the card tab with the values it shows and sends.
  explicit EmailVefPage(const BankCardDialogInput& input, QWidget* parent = nullptr);
  ~EmailVefPage() override;

  EmailVefLogic* logic() const { return logic_; }
  FieldDisablePage* emailRow() const { return email_; }
  MyAlertFieldPage* codeField() const { return code_; }
  MyEmailSendCodePage* sendButton() const { return send_; }
  YouButtonPage* submitButton() const { return submit_; }

 private:
  void redrawForm();

  QPointer<EmailVefLogic> logic_;
  FieldDisablePage* email_;
  MyAlertFieldPage* code_;
  MyEmailSendCodePage* send_;
  YouButtonPage* submit_;
};
