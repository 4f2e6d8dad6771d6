// The e-mail code dialog of a card save, 350 x 190: the head bar "邮箱验证",
// the masked address, the code field with the send-code button, "提交".
// `isOrgan` picks which of the two requests it saves; the dialog owns that
// request and fills only its code; `isModify` says whether the request
// changes a card or adds one.
//
// Constructing it registers a new MyEmailCodeLogic; the close icon drops
// the request unsent.
#pragma once

#include <QPointer>
#include <optional>

#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_code_logic.h"
#include "widgets/dialog_frame.h"

class FieldDisablePage;
class MyAlertFieldPage;
class MyEmailSendCodePage;

class MyEmailCodePage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 190;

  MyEmailCodePage(bool isOrgan, bool isModify, std::optional<ReqAddBankCard> reqAddBankCard,
                  std::optional<ReqAddOrganBankCard> reqAddOrganBankCard, QWidget* parent = nullptr);
  ~MyEmailCodePage() override;

  MyEmailCodeLogic* logic() const { return logic_; }
  FieldDisablePage* emailRow() const { return email_; }
  MyAlertFieldPage* codeField() const { return code_; }
  MyEmailSendCodePage* sendButton() const { return send_; }
  YouButtonPage* submitButton() const { return submit_; }

 private:
  void redrawForm();
  void submit();

  bool isOrgan_;
  std::optional<ReqAddBankCard> reqAddBankCard_;
  std::optional<ReqAddOrganBankCard> reqAddOrganBankCard_;
  QPointer<MyEmailCodeLogic> logic_;
  FieldDisablePage* email_;
  MyAlertFieldPage* code_;
  MyEmailSendCodePage* send_;
  YouButtonPage* submit_;
};
