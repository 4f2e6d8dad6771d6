/*
 * Keeps the picked way and sends it. getChange stores a pick and announces it under kWays, while
 * renewalLevelRecord announces each move of the submit state under kSubmit, so a view can refresh
 * the two parts separately.
 */
#include "dialog/finance/finance_expire_way/finance_expire_way_logic.h"

#include <QPointer>
#include <QWidget>

#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/mine_api.h"
#include "widgets/td_dialog_layer.h"

// For a record of way 1 this gives 1 until a pick is made, and 2 once 2 was picked.
int FinanceExpireWayLogic::shownWay(const RespFinanceRecord& record) const {
  return state_.partIndex != FinanceExpireWayState::kNone ? state_.partIndex : record.renewalType;
}

void FinanceExpireWayLogic::getChange(int value) {
  state_.partIndex = value;
  update({kWays});
}

void FinanceExpireWayLogic::renewalLevelRecord(const RespFinanceRecord& record, std::function<void(int way)> onDone) {
  if (state_.submit != FinanceExpireWayState::Submit::Idle) return;
  // Fixed before sending, so a tap on the other way during the request changes neither the body
  // nor the value given to onDone.
  const int way = shownWay(record);
  state_.submit = FinanceExpireWayState::Submit::Sending;
  update({kSubmit});
  api::JsonValue body = api::JsonValue::object();
  body["id"] = record.id;
  body["types"] = way;
  MineApi::renewalLevelRecord(
      this, body,
      [this, way, onDone = std::move(onDone)](const api::JsonValue&) {
        state_.submit = FinanceExpireWayState::Submit::Sent;
        update({kSubmit});
        platform::Toaster::toast(translate(QStringLiteral("修改到期方式成功")));
        // Comes last because the callback may close the dialog and with it remove this controller.
        if (onDone) onDone(way);
      },
      [this](const BaseResponse& reply) {
        state_.submit = FinanceExpireWayState::Submit::Idle;
        update({kSubmit});
        platform::Toaster::toast(reply.msg);
      });
}

void FinanceExpireWayLogic::getExpireCanCel(QWidget* context) {
  QPointer<QWidget> dialog = context;
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
