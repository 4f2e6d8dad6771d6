/*
 * Holds the values of the history's filter row and passes them to the sub-tab that is to act on
 * them. Changing the sub-tab or the range here only alters the state and calls update(); query()
 * and exportRecords() then look up the sub-tab's controller and hand it the text and dates. If
 * that controller does not exist yet, they ask for nothing.
 */
#include "pages/trade/trade_history/trade_history_logic.h"

#include <QDate>

#include "pages/trade/trade_history/history_tab_logic.h"
#include "pages/trade/trade_history/order_deal_history.h"
#include "pages/trade/trade_history/order_hz_record.h"
#include "pages/trade/trade_history/order_record_history.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_dialog_layer.h"

namespace {
// Used both to write the state's dates and to parse them for the picker. HistoryTabLogic::today()
// fills the same fields, so its text has to follow this format too.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
}  // namespace

TradeHistoryLogic::TradeHistoryLogic() { state_.startDate = state_.endDate = HistoryTabLogic::today(); }

void TradeHistoryLogic::onInit() {
  streamPageView_ = eventbus().on<EventTradePageViewChange>(this, [this](const EventTradePageViewChange& event) {
    // The tab's place in the pager: after the algorithmic orders when they show.
    const std::optional<DBUser> user = DBManager::getInstance().getUser();
    // A missing user or flag counts as 2, the same as not switched on. The pages are then
    // positions 0, orders 1, history 2; with the flag at 1 the algorithmic orders take 2 and the
    // history moves to 3.
    const qint64 algorithmState = user ? user->algorithmState.value_or(2) : 2;
    if ((event.page == 2.0 && algorithmState != 1) || (event.page == 3.0 && algorithmState == 1))
      state_.focusNode.requestFocus();
  });
}

void TradeHistoryLogic::onClose() { streamPageView_.cancel(); }

void TradeHistoryLogic::changeHistoryListType(int index) {
  state_.historyListType = index;
  // Each switch puts the range back to today, while the name-or-code text stays.
  state_.startDate = state_.endDate = HistoryTabLogic::today();
  state_.exportIndex = index;
  update();
}

void TradeHistoryLogic::updateTime(const platform::DateRange& range) {
  // The check comes before anything is stored, so a refused range leaves the old dates in place. A
  // span of 30 whole days passes, 31 does not.
  if (platform::wholeDays(range) > TradeHistoryState::kMaxSpanDays) {
    TdDialogLayer::toast(translate(QStringLiteral("时间跨度不能超过30天")));
    return;
  }
  state_.startDate = range.start.toString(kDateFormat);
  state_.endDate = range.end.toString(kDateFormat);
  update();
}

void TradeHistoryLogic::showDateRangePicker() {
  const QDate today = QDate::currentDate();
  platform::DateRangePicker::open(
      {.firstDate = platform::firstPickableDate(today),
       .lastDate = today,
       .initial = {QDate::fromString(state_.startDate, kDateFormat), QDate::fromString(state_.endDate, kDateFormat)},
       // The history's calendar is always in Chinese.
       .locale = QLocale(QLocale::Chinese, QLocale::China)},
      [this](const platform::DateRange& range) { updateTime(range); });
}

HistoryTabLogic* TradeHistoryLogic::subTab(int index) {
  switch (index) {
    case TradeHistoryState::kDeals: return platform::Get::tryFind<OrderDealHistoryLogic>();
    case TradeHistoryState::kSummary: return platform::Get::tryFind<OrderHzRecordLogic>();
    case TradeHistoryState::kOrders: return platform::Get::tryFind<OrderRecordHistoryLogic>();
    default: return nullptr;
  }
}

void TradeHistoryLogic::query() {
  // The page answers this by taking the keyboard focus itself, which moves it out of the text
  // field.
  state_.focusNode.requestFocus();
  if (HistoryTabLogic* tab = subTab(state_.historyListType()))
    tab->query(state_.codeOrName, state_.startDate, state_.endDate);
}

void TradeHistoryLogic::exportRecords() {
  if (HistoryTabLogic* tab = subTab(state_.exportIndex))
    tab->exportRecords(state_.codeOrName, state_.startDate, state_.endDate);
}
