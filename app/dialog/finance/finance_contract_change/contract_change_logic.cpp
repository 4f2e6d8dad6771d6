/*
 * Carries a ratio change from the loaded lists to the sent request. A pick travels over the
 * finance bus and not by a direct call: the pop-up opened by showPortChange fires an event, the
 * subscription made in onInit stores the ratio with its two lines, and update tells the watching
 * view to redraw. getPortConfirm opens a confirmation whose button calls changeRate, and a
 * successful reply ends in financeChangeCancel. The submit state goes from Idle to Sending to
 * Sent, and back to Idle only when the request fails.
 */
#include "dialog/finance/finance_contract_change/contract_change_logic.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "dialog/finance/finance_contract_change/my_port_change.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/mine_api.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/finance_apply_backups.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

// Three ratios give 3 * 30 = 90, ten are capped at 6 * 30 = 180, and an empty list gives 0. The
// cap is applied before the cast, so the narrowing to int cannot overflow.
int ContractChangeLogic::popHeight(qsizetype ratios) {
  return kRowHeight * static_cast<int>(std::min<qsizetype>(ratios, kMaxRows));
}

int ContractChangeLogic::boxWidth() {
  return platform::Translations::instance().localeName() == QLatin1String("zh_CN") ? 220 : 200;
}

void ContractChangeLogic::onInit() {
  streamPort_ = eventFinanceBus().on<EventFinancePortResult>(this, [this](const EventFinancePortResult& event) {
    PopToastManager::instance().dissmiss();
    state_.ratioStr = event.value;
    // Both lookups use the ratio just stored, so the assignment above has to come first.
    state_.warnLineStr = ConfigurationItem::lineOf(state_.warnLineList, state_.ratioStr);
    state_.closeLineStr = ConfigurationItem::lineOf(state_.closeLineList, state_.ratioStr);
    update({kDialog});
  });
  queryConfigure();
}

void ContractChangeLogic::onClose() { streamPort_.cancel(); }

void ContractChangeLogic::queryConfigure() {
  MineApi::queryConfigure(
      this, api::JsonValue::object(),
      [this](const api::JsonValue& data) {
        state_.levelRateList = ConfigurationItem::listOf(data, "levelRateList");
        state_.warnLineList = ConfigurationItem::listOf(data, "warnLineList");
        state_.closeLineList = ConfigurationItem::listOf(data, "closeLineList");
        update({kDialog});
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void ContractChangeLogic::finishEdit() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void ContractChangeLogic::showPortChange(QWidget* context) {
  finishEdit();
  if (!context) return;
  auto* box = context->findChild<QWidget*>(kRatioKey);
  if (!box) return;
  // The pop-up is placed in window coordinates, directly under the box: a box whose top is at y =
  // 100 gets its pop-up at 100 + 26 = 126.
  const QPoint at = box->mapTo(box->window(), QPoint(0, 0));
  PopToastManager::instance().buildUI(new MyPortChange(state_.levelRateList), context, at.x(), at.y() + kBoxHeight,
                                      popHeight(state_.levelRateList.size()), 0, 0, boxWidth());
}

void ContractChangeLogic::getPortConfirm(QWidget* context) {
  if (state_.submit != ContractChangeState::Submit::Idle) return;
  if (state_.ratioStr.isEmpty()) {
    platform::Toaster::toast(translate(QStringLiteral("请先选择融资比例")));
    return;
  }
  // The confirmation stays open for as long as the client likes, so its action holds guarded
  // pointers, which turn null if the controller or a dialog is deleted meanwhile.
  QPointer<ContractChangeLogic> self(this);
  QPointer<QWidget> dialog(context);
  auto* confirmation = new FinanceApplyBackups({});
  QPointer<QWidget> shown(confirmation);
  // The action is set after construction so that it can name its own dialog.
  auto* confirm = confirmation->confirmButton();
  QObject::connect(confirm, &QAbstractButton::clicked, confirmation, [self, dialog, shown] {
    if (self) self->changeRate(dialog, shown);
  });
  TdDialogLayer::open(confirmation, false);
}

void ContractChangeLogic::changeRate(QWidget* context, QWidget* confirmation) {
  // Checked again because the test in getPortConfirm ran when the confirmation opened; a second
  // click on its button must not send a second change.
  if (state_.submit != ContractChangeState::Submit::Idle) return;
  state_.submit = ContractChangeState::Submit::Sending;
  QPointer<QWidget> dialog(context);
  MineApi::changeContractRate(
      this, api::JsonValue{{"rate", state_.ratioStr.toStdString()}},
      [this, dialog](const api::JsonValue&) {
        state_.submit = ContractChangeState::Submit::Sent;
        platform::Toaster::toast(translate(QStringLiteral("融资比例变更申请成功")));
        // Fired first: closing removes this controller. The list hears it
        // in a later turn either way.
        settingEventBus().fire(RefreshFinanceRecord{});
        financeChangeCancel(dialog);
      },
      [this](const BaseResponse& reply) {
        // Idle again, with the pick untouched, so the client can submit the same ratio once more.
        state_.submit = ContractChangeState::Submit::Idle;
        platform::Toaster::toast(reply.msg);
      });
  // The confirmation goes at once, before the reply.
  if (confirmation) TdDialogLayer::close(confirmation);
}

void ContractChangeLogic::financeChangeCancel(QWidget* context) {
  QPointer<QWidget> dialog = context;
  // This may end the controller's life, so no member is used after it; only the local guarded
  // pointer is.
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
