/*
 * Turns the filters into one request for the main controller and opens the dialogs that a row's
 * links ask for. Start-up, a query, a reset and the three event subscriptions all load through
 * getList, which reads the filters at that moment. No reply comes back here, since the contracts
 * go to the main controller's state. That controller must be registered before onInit runs,
 * because onInit already loads.
 */
#include "pages/trade/option/option_trade/option_trade_logic.h"

#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "pages/trade/option/exercise_order/exercise_order_page.h"
#include "pages/trade/option/option_order/option_order_events.h"
#include "pages/trade/option/option_pop_detail/option_pop_detail_page.h"
#include "platform/get.h"
#include "services/api/trade_option_api.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "services/bean/option_requests.h"
#include "utils/session/session.h"
#include "widgets/td_dialog_layer.h"

void OptionTradeLogic::onInit() {
  state_.statusList = {QStringLiteral("全部"), QStringLiteral("待上传"), QStringLiteral("待审核-新增"),
                       QStringLiteral("待审核-行权"), QStringLiteral("生效中")};
  // Paired with statusList by position, so both lists must keep the same order and length: index 2
  // shows "待审核-新增" and sends "1".
  state_.statusTypeList = {QString(), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("7"),
                           QStringLiteral("2")};
  orderSubscription_ = eventPopBus().on<EventOptionOrderSubmitted>(this, [this](const EventOptionOrderSubmitted& e) {
    if (e.kind == EventOptionOrderSubmitted::kExercised) getList();
  });
  agreementSubscription_ =
      eventPopBus().on<EventOptionAgreementAttached>(this, [this](const EventOptionAgreementAttached&) { getList(); });
  revokeSubscription_ =
      eventPopBus().on<EventOptionExerciseRevoked>(this, [this](const EventOptionExerciseRevoked&) { getList(); });
  getList();
}

void OptionTradeLogic::getList() {
  RepTradeOption request;
  request.status = state_.statusTypeList.value(state_.statusIndex);
  request.contractno = state_.contractNoController.text();
  request.codeOrName = state_.codeOrNameController.text();
  request.userid = Session::credentials().uid();
  platform::Get::find<MainLogic>().getOptionList(request);
}

void OptionTradeLogic::resetCondition() {
  state_.contractNoController.clear();
  state_.codeOrNameController.clear();
  // The index must be back at 0 before getList runs, as that reads it for the request.
  state_.statusIndex = 0;
  update();
  getList();
}

void OptionTradeLogic::selectStatus(int index) {
  state_.statusIndex = index;
  update();
}

void OptionTradeLogic::exciseOrder(const TradeOptionModel& contract) {
  // The contract is copied into the callback, so the dialog does not depend on the model's row,
  // which a reload may replace.
  AppTool::runUnlessFrozen(this, [contract] { TdDialogLayer::open(new ExerciseOrderPage(contract), false); });
}

void OptionTradeLogic::optionDetail(qint64 id) {
  TradeOptionApi::optionDetail(this, api::JsonValue{{"id", QString::number(id).toStdString()}},
                               [](const TradeOptionModel& contract) {
                                 // The dialog shows the contract from this reply, not the row that
                                 // was clicked.
                                 TdDialogLayer::open(new OptionPopDetailPage(contract, contract.status), false);
                               });
}
