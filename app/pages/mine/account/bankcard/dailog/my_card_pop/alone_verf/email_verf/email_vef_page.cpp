#include "pages/mine/account/bankcard/dailog/my_card_pop/alone_verf/email_verf/email_vef_page.h"

#include <QLabel>

#include "common/tool/app_tool.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/email_code_form.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_send_code_page.h"
#include "platform/get.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_field_page.h"

EmailVefPage::EmailVefPage(QWidget* parent)
    : DialogFrame(QStringLiteral("emailVefDialog"), parent), logic_(&platform::Get::put<EmailVefLogic>()) {
  EmailCodeForm::Parts parts = EmailCodeForm::build(
      this, column(), &logic_->state().codeController,
      EmailCodeForm::Actions{
          .onClose = [this] { if (logic_) logic_->deleteLogic(this); },
          .onCodeChanged = [this](const QString& text) { if (logic_) logic_->changeSendCode(text); },
          .onSend = [this] { if (logic_) logic_->sendEmailCode(); },
          .onSubmit = [this] { if (logic_) logic_->submitInfo(this); }});
  email_ = parts.email;
  code_ = parts.code;
  send_ = parts.send;
  submit_ = parts.submit;
  email_->valueLabel()->setText(AppTool::emailStar(logic_->state().email));
  logic_->watch(this, {EmailVefLogic::kForm}, [this] { redrawForm(); });
  logic_->watch(this, {EmailVefLogic::kSubmit}, [this] {
    if (logic_) submit_->setEnabled(logic_->state().submit == EmailVefState::Submit::Idle);
  });
  redrawForm();
}

EmailVefPage::~EmailVefPage() {
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void EmailVefPage::redrawForm() {
  if (!logic_) return;
  send_->setState(logic_->countdown().isCanSend(), logic_->countdown().sendString());
}
