/*
 * Drives a card save that needs an e-mailed code. Both submit methods pass through readyToSave,
 * which moves the state from Idle to Sending, then put the typed code into their own copy of the
 * request and send it. The reply ends in saved, which closes the dialog and fires the result
 * event, or in failed, which goes back to Idle so that the user can press again.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_code_logic.h"

#include <QPointer>
#include <QWidget>

#include "common/tool/app_tool.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/bank_card_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/http/loading.h"
#include "widgets/td_dialog_layer.h"

MyEmailCodeLogic::MyEmailCodeLogic(bool isModify) : countdown_([this] { update({kForm}); }, this) {
  state_.isModify = isModify;
}

void MyEmailCodeLogic::onInit() { initUserInfo(); }

void MyEmailCodeLogic::initUserInfo() {
  const std::optional<DBUser> user = DBManager::getInstance().getUser();
  // No user row and a row without an address both give an empty address.
  state_.email = user ? user->mail.value_or(QString()) : QString();
  state_.showEmail = AppTool::emailStar(state_.email);
  update({kForm});
}

void MyEmailCodeLogic::sendEmailCode() { countdown_.requestCode(state_.email); }

void MyEmailCodeLogic::changeSendCode(const QString& text) { state_.sendCode = text; }

bool MyEmailCodeLogic::readyToSave() {
  if (state_.submit != MyEmailCodeState::Submit::Idle) return false;
  // Trimmed for the test alone: a code of spaces is refused, yet the text is sent as typed.
  if (state_.sendCode.trimmed().isEmpty()) {
    platform::Toaster::toast(translate(QStringLiteral("请输入验证码")));
    return false;
  }
  // Set before the request leaves, so a second press during the call fails the Idle test above.
  state_.submit = MyEmailCodeState::Submit::Sending;
  update({kSubmit});
  Loading::show();
  return true;
}

void MyEmailCodeLogic::submitInfo(QWidget* context, ReqAddBankCard request) {
  if (!readyToSave()) return;
  request.code = state_.sendCode;
  // The reply comes later, and the dialog may be destroyed by then; the guarded pointer then reads
  // null.
  QPointer<QWidget> dialog(context);
  BankCardApi::addBankCard(
      this, request, [this, dialog](const api::JsonValue&) { saved(dialog, true); },
      [this](const QString& msg) { failed(msg); });
}

void MyEmailCodeLogic::submitOrganInfo(QWidget* context, ReqAddOrganBankCard request) {
  if (!readyToSave()) return;
  request.code = state_.sendCode;
  QPointer<QWidget> dialog(context);
  BankCardApi::addOrganBankCard(
      this, request, [this, dialog](const api::JsonValue&) { saved(dialog, false); },
      [this](const QString& msg) { failed(msg); });
}

void MyEmailCodeLogic::saved(QWidget* context, bool personal) {
  Loading::dismiss();
  state_.submit = MyEmailCodeState::Submit::Saved;
  // Copied out first, because state_ must not be read after deleteLogic.
  const bool modify = state_.isModify;
  deleteLogic(context);
  // This controller is gone: only locals from here on.
  if (personal) platform::Toaster::toast(translate(modify ? QStringLiteral("修改成功") : QStringLiteral("添加成功")));
  eventPopBus().fire(EventBankCardResult{true});
}

void MyEmailCodeLogic::failed(const QString& msg) {
  Loading::dismiss();
  state_.submit = MyEmailCodeState::Submit::Idle;
  update({kSubmit});
  platform::Toaster::toast(msg);
}

void MyEmailCodeLogic::deleteLogic(QWidget* context) {
  QPointer<QWidget> dialog(context);
  // The controller goes first; the dialog is then closed only if it still exists.
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
