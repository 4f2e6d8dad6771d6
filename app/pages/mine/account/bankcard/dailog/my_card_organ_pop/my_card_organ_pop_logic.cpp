/*
 * Moves the institutional account between the form and the save request. The constructor fills the
 * text controllers from the card when changing; submit() checks them, builds the request, closes
 * this dialog and only then opens the code step, either through the opener given at construction
 * or as a MyEmailCodePage. Closing removes this controller, so whatever the code step needs is
 * copied out beforehand.
 */
#include "pages/mine/account/bankcard/dailog/my_card_organ_pop/my_card_organ_pop_logic.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_code_page.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "widgets/td_dialog_layer.h"

MyCardOrganPopLogic::MyCardOrganPopLogic(const BankCardDialogInput& input, CodeOpener openCode)
    : openCode_(std::move(openCode)) {
  isModify_ = input.isModify;
  // When adding, or when no card was handed over, the fields stay blank and cardId stays unset, so
  // buildRequest() sets no id.
  if (!input.isModify || !input.card) return;
  const BankCardListModel& card = *input.card;
  state_.cardId = card.id;
  state_.bankAccountVC.setText(card.bankAccount);
  state_.bankNumberVC.setText(card.cardNoEdit);
  state_.bankNameVC.setText(card.bankName);
  state_.swiftCodeVC.setText(card.swiftCode);
  state_.routeVC.setText(card.pathCode);
  state_.bankAddressVC.setText(card.bankAddress);
}

ReqAddOrganBankCard MyCardOrganPopLogic::buildRequest() const {
  ReqAddOrganBankCard request;
  if (state_.cardId) request.id = QString::number(*state_.cardId);
  request.bankUser = state_.bankAccountVC.text();
  request.bankAccount = state_.bankNumberVC.text();
  request.bankName = state_.bankNameVC.text();
  request.swiftCode = state_.swiftCodeVC.text();
  request.pathCode = state_.routeVC.text();
  request.bankAddress = state_.bankAddressVC.text();
  return request;
}

void MyCardOrganPopLogic::submit(QWidget* context) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  // The table order is the order of the complaints, and the first blank field ends the submit.
  // With a name typed, a number of only spaces and no SWIFT code, the toast asks for the number.
  const std::pair<const platform::TextController*, const char*> checks[] = {
      {&state_.bankAccountVC, "请输入银行账户名"}, {&state_.bankNumberVC, "请输入银行账号"},
      {&state_.bankNameVC, "请输入银行名称"},      {&state_.swiftCodeVC, "请输入SWIFT代码"},
      {&state_.routeVC, "请输入汇款路径号码"},     {&state_.bankAddressVC, "请输入银行地址"}};
  for (const auto& [field, toast] : checks) {
    if (field->text().trimmed().isEmpty()) {
      platform::Toaster::toast(translate(QString::fromUtf8(toast)));
      return;
    }
  }
  const ReqAddOrganBankCard request = buildRequest();
  // Copied to locals because closeDialog() below gives up this controller and its members with it.
  CodeOpener openCode = openCode_;
  const bool isModify = isModify_;
  closeDialog(context);
  // This controller is gone: only locals from here on.
  if (openCode) return openCode(request);
  // The personal-card request is passed as nullopt; the institutional one takes the last argument.
  TdDialogLayer::open(new MyEmailCodePage(true, isModify, std::nullopt, request), false);
}

void MyCardOrganPopLogic::closeDialog(QWidget* context) {
  // Guards against the dialog being destroyed while the controller is removed; close() is then
  // skipped.
  QPointer<QWidget> dialog(context);
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
