/*
 * Runs the removal of one card: the countdown asks for a code, the typed code is kept in the
 * state, and submitInfo() sends it with the card id. Submit::Idle is the gate that stops a second
 * removal while one is under way. On success the dialog and controller go first and the result
 * event follows; on failure the gate opens again.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/alone_verf/email_verf/email_vef_logic.h"

#include <QPointer>
#include <QWidget>

#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/bank_card_api.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/http/loading.h"
#include "widgets/td_dialog_layer.h"

EmailVefLogic::EmailVefLogic(const BankCardDialogInput& input) : countdown_([this] { update({kForm}); }, this) {
  state_.email = input.email;
  if (input.card) state_.cardId = input.card->id;
}

// Uses the full address from the state; the page shows only a masked form of it.
void EmailVefLogic::sendEmailCode() { countdown_.requestCode(state_.email); }

void EmailVefLogic::changeSendCode(const QString& text) { state_.sendCode = text; }

void EmailVefLogic::submitInfo(QWidget* context) {
  if (state_.submit != EmailVefState::Submit::Idle) return;
  // Trimming serves this blank check only; the request carries the code as typed.
  if (state_.sendCode.trimmed().isEmpty()) {
    platform::Toaster::toast(translate(QStringLiteral("请输入验证码")));
    return;
  }
  ReqDeleteBankCard request;
  request.id = state_.cardId ? QString::number(*state_.cardId) : QString();
  request.code = state_.sendCode;
  state_.submit = EmailVefState::Submit::Sending;
  update({kSubmit});
  Loading::show();
  // The dialog may be destroyed before the answer comes, so the callback holds a guarded pointer.
  QPointer<QWidget> dialog(context);
  BankCardApi::deleteBankCard(
      this, request,
      [this, dialog](const QString&) {
        Loading::dismiss();
        state_.submit = EmailVefState::Submit::Removed;
        deleteLogic(dialog);
        // This controller is gone: only the bus from here on.
        eventPopBus().fire(EventBankCardResult{true});
      },
      [this](const QString& msg) {
        Loading::dismiss();
        // Back to Idle, so the user can correct the code and press again.
        state_.submit = EmailVefState::Submit::Idle;
        update({kSubmit});
        platform::Toaster::toast(msg);
      });
}

void EmailVefLogic::deleteLogic(QWidget* context) {
  QPointer<QWidget> dialog(context);
  // After this line only the local `dialog` is used, as the controller may be destroyed here.
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
