/*
 * Turns the chosen kind and date range into one numbered request and stores the reply for the
 * view. A choice in the drop-down arrives as a ProfitLossRecord event on the settings bus and only
 * changes the state; queryFlow() sends it later. send() looks the kind up in flow_kinds for the
 * body's date names, its type code and the API call. The reply handler then swaps the records,
 * raises listVersion and calls update(). The bus subscription runs from onInit() to onClose().
 */
#include "pages/mine/mine_capital_flow/capital_flow_logic.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QWidget>

#include "pages/main/main_logic.h"
#include "pages/mine/mine_capital_flow/flow_kinds.h"
#include "pages/mine/mine_capital_flow/flow_option_page.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/mine_api.h"
#include "utils/common/reply_worker.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/pop_toast_manager.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Gives 0, which the callers here read as "not an institution user", while no MainLogic is
// registered.
int mainOrganUserType() {
  const MainLogic* main = platform::Get::tryFind<MainLogic>();
  return main ? main->state().organUserType : 0;
}

}  // namespace

CapitalFlowLogic::CapitalFlowLogic(std::function<int()> organUserType)
    : organUserType_(organUserType ? std::move(organUserType) : std::function<int()>(mainOrganUserType)) {
  // Both dates come from one reading of the clock, so midnight cannot fall between them. At noon
  // on 2024-01-20 the range is 2024-01-13 to 2024-01-20.
  const QDateTime now = QDateTime::currentDateTime();
  state_.startDate = now.addSecs(-7 * 24 * 3600).date().toString(kDateFormat);
  state_.endDate = now.date().toString(kDateFormat);
}

void CapitalFlowLogic::onInit() {
  send(true);
  streamLoss_ = settingEventBus().on<ProfitLossRecord>(
      this, [this](const ProfitLossRecord& event) { chooseKind(event.label, event.value); });
}

void CapitalFlowLogic::onClose() { streamLoss_.cancel(); }

QStringList CapitalFlowLogic::kindLabels() const {
  return flow_kinds::labelKeys(state_.hasOrganEntry || organUserType_() != 0);
}

void CapitalFlowLogic::showFlowRecord(QWidget* anchor) {
  // Nothing in this class clears the flag again, so internal transfers stay listed even if
  // organUserType_() later returns 0.
  if (organUserType_() != 0) state_.hasOrganEntry = true;
  const QStringList labels = kindLabels();
  state_.dropDown = true;
  update();
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  if (!anchor) return;
  const QPoint corner = anchor->mapTo(anchor->window(), QPoint(0, 0));
  // The pop-up's callback may run after this controller is gone, so it holds a guarded pointer and
  // not `this`.
  QPointer<CapitalFlowLogic> self(this);
  PopToastManager::instance().buildUI(new FlowOptionPage(labels, state_.typeLabel), anchor, corner.x(), corner.y(),
                                      FlowOptionPage::kPopupHeight, 0, anchor->height(), FlowOptionPage::kWidth,
                                      [self] {
                                        if (!self) return;
                                        self->state_.dropDown = false;
                                        self->update();
                                      });
}

void CapitalFlowLogic::chooseKind(const QString& label, int index) {
  PopToastManager::instance().dissmiss();
  state_.typeLabel = label;
  state_.typeIndex = index;
  state_.dropDown = false;
  update();
}

void CapitalFlowLogic::queryFlow() {
  if (state_.endDate.isEmpty()) {
    platform::Toaster::toast(translate(QStringLiteral("请选择日期")));
    return;
  }
  send(false);
}

void CapitalFlowLogic::send(bool first) {
  // The first query is fixed to deposits, whatever typeLabel holds.
  const QString label = first ? QStringLiteral("入金记录") : state_.typeLabel;
  const std::optional<flow_kinds::Kind> kind = flow_kinds::kindOf(label);
  // An unknown label leaves before a number is taken, so a reply still on its way keeps counting
  // as the latest.
  if (!kind) return;
  const int seq = ++querySeq_;
  api::JsonValue body = api::JsonValue::object();
  if (flow_kinds::usesDateStartEnd(*kind)) {
    body["dateStart"] = state_.startDate.toStdString();
    body["dateEnd"] = state_.endDate.toStdString();
  } else {
    body["startDate"] = state_.startDate.toStdString();
    body["endDate"] = state_.endDate.toStdString();
  }
  if (const auto type = flow_kinds::typeCode(*kind)) body["type"] = *type;

  // Only the latest query's reply is taken, with its kind's label.
  const auto onSuccess = [this, seq, label, first](const RespFundDetails& reply) {
    if (seq != querySeq_) return;
    state_.listLabel = label;
    // The new records are in the state before the old ones go to the worker, so the state never
    // refers to a list being released.
    ReplyWorker::instance().release(std::exchange(state_.modelList, reply.data));
    ++state_.listVersion;
    // The first query was not asked for by the user, so its empty result raises no toast.
    if (state_.modelList.isEmpty() && !first) platform::Toaster::toast(translate(QStringLiteral("暂无数据")));
    update();
  };
  const auto onFailure = [this, seq](const BaseResponse& reply) {
    if (seq != querySeq_) return;
    platform::Toaster::toast(reply.msg);
  };
  switch (flow_kinds::queryOf(*kind)) {
    case flow_kinds::Query::CashFlow: MineApi::queryCashFlow(this, body, onSuccess, onFailure); break;
    case flow_kinds::Query::TradeSxf: MineApi::queryTradeSxf(this, body, onSuccess, onFailure); break;
    case flow_kinds::Query::TradeYk: MineApi::queryTradeYk(this, body, onSuccess, onFailure); break;
    case flow_kinds::Query::Transfer: MineApi::transferAccount(this, body, onSuccess, onFailure); break;
    case flow_kinds::Query::CashFlowEquity: MineApi::queryCashFlowEquity(this, body, onSuccess, onFailure); break;
  }
}

void CapitalFlowLogic::updateTime(const platform::DateRange& range) {
  // 1 January to 1 February is 31 whole days and is refused; both earlier dates then stay as they
  // were.
  if (platform::wholeDays(range) > kMaxSpanDays) {
    platform::Toaster::toast(translate(QStringLiteral("时间跨度不能超过30天")));
    return;
  }
  state_.startDate = range.start.toString(kDateFormat);
  state_.endDate = range.end.toString(kDateFormat);
  update();
}
