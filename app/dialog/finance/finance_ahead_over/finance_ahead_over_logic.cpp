/*
 * Carries the dialog's two choices and its confirmation from the boxes to the server. The box
 * methods store a tick and announce it; the confirmation moves a submit state from Idle to
 * Sending, then to Sent on success or back to Idle on failure, announcing each move so the button
 * can follow. The letter's figures are requested afresh on each opening and shown in a dialog of
 * their own.
 */
#include "dialog/finance/finance_ahead_over/finance_ahead_over_logic.h"

#include <QPointer>
#include <QWidget>

#include "common/tool/app_tool.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/mine_api.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/finance_over_confirm.h"
#include "widgets/td_dialog_layer.h"

namespace {

// An amount of a letter reply as text with exactly 2 decimals; "--" when
// the server sent no number.
QString amount(const api::JsonValue& data, const char* key) {
  // The type test comes before get<double>(), which throws on text or null.
  if (!data.is_object() || !data.contains(key) || !data.at(key).is_number()) return QStringLiteral("--");
  return AppTool::twoDecimalPoint(data.at(key).get<double>());
}

QString textOf(const api::JsonValue& data, const char* key) {
  if (!data.is_object() || !data.contains(key)) return {};
  const api::JsonValue& v = data.at(key);
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  // Without this a JSON null would be dumped as the word null.
  if (v.is_null()) return {};
  return QString::fromStdString(v.dump());
}

}  // namespace

void FinanceAheadOverLogic::getProtocolOne(bool value) {
  state_.isRead = value;
  update({kProtocol});
}

void FinanceAheadOverLogic::getProtocolTwo(bool value) {
  state_.isWithdraw = value;
  update({kProtocol});
}

void FinanceAheadOverLogic::signLevelRecordDetail(qint64 applyId,
                                                  std::function<void(const api::JsonValue& data)> onData) {
  MineApi::signLevelRecordDetail(
      this, api::JsonValue{{"applyId", applyId}},
      [onData = std::move(onData)](const api::JsonValue& reply) {
        // A reply without data still reaches the caller, as a null value; the letter is then given
        // "--" for its amounts and empty text for the rest.
        if (onData) onData(reply.is_object() && reply.contains("data") ? reply.at("data") : api::JsonValue());
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void FinanceAheadOverLogic::openLetter(qint64 applyId) {
  signLevelRecordDetail(applyId, [](const api::JsonValue& data) {
    TdDialogLayer::open(new FinanceOverConfirm(textOf(data, "realName"), textOf(data, "stopDate"),
                                               amount(data, "currentMoney"), amount(data, "penaltyInterest"),
                                               amount(data, "drawTotal")),
                        false);
  });
}

void FinanceAheadOverLogic::confirmSignLevelRecord(qint64 applyId, std::function<void()> onDone) {
  // Only Idle passes, so a second press while the request runs, or after it succeeded, sends
  // nothing.
  if (state_.submit != FinanceAheadOverState::Submit::Idle) return;
  if (!state_.isRead) {
    platform::Toaster::toast(QStringLiteral("请确认融资提前终止书"));
    return;
  }
  state_.submit = FinanceAheadOverState::Submit::Sending;
  update({kSubmit});
  api::JsonValue body = api::JsonValue::object();
  body["applyId"] = applyId;
  body["defaultDraw"] = state_.isWithdraw ? 1 : 2;
  MineApi::confirmSignLevelRecord(
      this, body,
      [this, onDone = std::move(onDone)](const api::JsonValue&) {
        state_.submit = FinanceAheadOverState::Submit::Sent;
        update({kSubmit});
        platform::Toaster::toast(translate(QStringLiteral("已确认融资终止")));
        settingEventBus().fire(RefreshFinanceRecord{});
        // This runs last because the dialog closes itself here, which can remove this controller.
        if (onDone) onDone();
      },
      [this](const BaseResponse& reply) {
        state_.submit = FinanceAheadOverState::Submit::Idle;
        update({kSubmit});
        platform::Toaster::toast(reply.msg);
      });
}

void FinanceAheadOverLogic::getOverCancel(QWidget* context) {
  QPointer<QWidget> dialog = context;
  // Removing the controller may destroy this object, so the code from here on uses only local
  // variables.
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
