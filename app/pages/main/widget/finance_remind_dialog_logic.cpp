#include "pages/main/widget/finance_remind_dialog_logic.h"

#include "services/api/mine_api.h"
#include "widgets/td_dialog_layer.h"

FinanceRemindDialogLogic::FinanceRemindDialogLogic(QWidget* dialog) : dialog_(dialog) {}

void FinanceRemindDialogLogic::financeExpireRemind(qint64 applyId) {
  api::JsonValue body = api::JsonValue::object();
  body["id"] = applyId;
  // Bound to this controller: a reply after the reminder has gone reaches nobody.
  MineApi::financeNoRemind(
      this, body,
      [this](const BaseResponse&) {
        if (dialog_) TdDialogLayer::close(dialog_);
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}
