/*
 * Ties the e-mail code dialog to its controller. The constructor registers a controller, builds
 * the form on it and keeps the widgets that need refreshing. Later changes reach them through
 * redrawForm, and a press on the submit button hands the stored request to the controller.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_code_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/email_code_form.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_send_code_page.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"

MyEmailCodePage::MyEmailCodePage(bool isOrgan, bool isModify, std::optional<ReqAddBankCard> reqAddBankCard,
                                 std::optional<ReqAddOrganBankCard> reqAddOrganBankCard, QWidget* parent)
    : DialogFrame(QStringLiteral("myEmailCodeDialog"), parent),
      isOrgan_(isOrgan),
      reqAddBankCard_(std::move(reqAddBankCard)),
      reqAddOrganBankCard_(std::move(reqAddOrganBankCard)),
      logic_(&platform::Get::put<MyEmailCodeLogic>(isModify)) {
  EmailCodeForm::Parts parts = EmailCodeForm::buildFor(
      this, column(), logic_, [this] { submit(); }, [this] { redrawForm(); });
  email_ = parts.email;
  code_ = parts.code;
  send_ = parts.send;
  submit_ = parts.submit;
  // Fills the address row and the button label now, without waiting for the controller's next
  // kForm update.
  redrawForm();
}

MyEmailCodePage::~MyEmailCodePage() {
  // A dialog destroyed without going through deleteLogic still takes its controller out of the
  // registry.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void MyEmailCodePage::redrawForm() {
  if (!logic_) return;
  email_->setValue(logic_->state().showEmail);
  send_->setState(logic_->countdown().isCanSend(), logic_->countdown().sendString());
}

void MyEmailCodePage::submit() {
  if (!logic_) return;
  if (isOrgan_) {
    // Passed by value, so the stored request stays unchanged and can be sent again after a failed
    // save.
    if (reqAddOrganBankCard_) logic_->submitOrganInfo(this, *reqAddOrganBankCard_);
  } else if (reqAddBankCard_) {
    logic_->submitInfo(this, *reqAddBankCard_);
  }
}
