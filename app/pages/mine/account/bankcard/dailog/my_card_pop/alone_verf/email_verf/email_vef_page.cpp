/*
 * Wires the shared e-mail code form to the removal controller. EmailCodeForm builds the widgets
 * and gets two callbacks, one to submit and one to redraw; the page keeps the returned pointers
 * and refreshes the send button from the countdown.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/alone_verf/email_verf/email_vef_page.h"

#include <QLabel>

#include "common/tool/app_tool.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/email_code_form.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_send_code_page.h"
#include "platform/get.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_field_page.h"

EmailVefPage::EmailVefPage(const BankCardDialogInput& input, QWidget* parent)
    : DialogFrame(QStringLiteral("emailVefDialog"), parent), logic_(&platform::Get::put<EmailVefLogic>(input)) {
  const auto submit = [this] {
    if (logic_) logic_->submitInfo(this);
  };
  EmailCodeForm::Parts parts = EmailCodeForm::buildFor(this, column(), logic_, submit, [this] { redrawForm(); });
  email_ = parts.email;
  code_ = parts.code;
  send_ = parts.send;
  submit_ = parts.submit;
  // Only the displayed value is masked; the state keeps the full address for requesting the code.
  email_->setValue(AppTool::emailStar(logic_->state().email));
  // Draws the button's starting state without waiting for a countdown update.
  redrawForm();
}

EmailVefPage::~EmailVefPage() {
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

// Takes both the enabled state and the caption from the countdown, so the two change together.
void EmailVefPage::redrawForm() {
  if (!logic_) return;
  send_->setState(logic_->countdown().isCanSend(), logic_->countdown().sendString());
}
