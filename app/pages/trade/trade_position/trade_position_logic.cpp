/*
 * Turns the main shell's position map into the row list of the table, and one row or the whole map
 * into closing orders. Every rebuild runs filterPositionList, then sort, then update, which tells
 * the watching view. A reload passes through refreshList to the main shell, and the rows change
 * when EventPositionRefreshOver arrives. Closing takes two replies per position: the trading rules
 * come first, because quantity and price depend on them, and the order follows over the socket.
 * Rows are shared handles to the shell's positions, so a figure changed there shows here without a
 * rebuild.
 */
#include "pages/trade/trade_position/trade_position_logic.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "pages/trade/trade_position/position_close_order.h"
#include "pages/trade/trade_screen_pick.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/translations.h"
#include "services/api/market_api.h"
#include "services/api/trade_order_api.h"
#include "utils/common/reply_worker.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/loading.h"
#include "utils/session/session.h"
#include "utils/socket/socket_manager.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/trade_dialog.h"
#include "widgets/trade_list_view.h"

// Held by shared_ptr in the reply callbacks, so it lives until the last of them is gone. Positions
// are copied in before the first rules request; orders grow as the rules come in and stay fixed
// once sending starts.
struct CloseAll {
  QList<TradePositionState::Row> positions;
  QList<trade_socket::StockOrderInfo> orders;
  // Compared with the number of orders; a single refusal keeps it below that number for good.
  int accepted = 0;
  // Makes the indicator go down once per batch, however many replies follow.
  bool loadingShown = false;
};

namespace {

using Row = TradePositionState::Row;

// A filter value other than the three known ones shows no rows at all.
bool shownUnder(int filter, const StockPositionInfo& position) {
  switch (filter) {
    case TradePositionState::kAll: return true;
    case TradePositionState::kHongKong: return position.type == 1;
    case TradePositionState::kChina: return position.type == 3;
    default: return false;
  }
}

// Before: a figure valued at a rate the house did not give is not a number,
// which compares false with everything; such figures sort after every known
// one, in either direction, so the order stays strict.
template <class T>
bool before(const T& a, const T& b) {
  // before(5, NaN) is true, before(NaN, 5) and before(NaN, NaN) are false. Without this, NaN would
  // count as equal to every number, and the sort algorithms require a consistent order.
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
  }
  return a < b;
}

// Builds a comparator from a function that reads one key. Descending swaps the arguments instead
// of negating the result, so equal keys still compare false both ways, as a strict order needs.
template <class Key>
std::function<bool(const Row&, const Row&)> by(Key key, bool ascending) {
  if (ascending) return [key](const Row& a, const Row& b) { return before(key(*a), key(*b)); };
  return [key](const Row& a, const Row& b) {
    // By reference: a text key is compared where it lies, never copied.
    const auto& x = key(*a);
    // A key returned by value stays alive as long as the reference bound to it, so the numeric
    // keys are valid here too.
    const auto& y = key(*b);
    // The decay strips the const reference from the type; without it the test would be false for a
    // double and the branch would drop out.
    if constexpr (std::is_floating_point_v<std::decay_t<decltype(x)>>) {
      // Decided before the swap: with x = NaN and y = 5 the swapped call before(5, NaN) would be
      // true and put the unknown figure first.
      if (std::isnan(x) || std::isnan(y)) return before(x, y);
    }
    return before(y, x);
  };
}

// Sort codes come in pairs, odd ascending and even descending: 3 is the current price rising, 4
// the same price falling.
std::function<bool(const Row&, const Row&)> orderOf(int sortType) {
  const bool ascending = sortType % 2 == 1;
  switch (sortType) {
    case 1:
    case 2: return by([](const StockPositionInfo& p) -> const QString& { return p.contractNo; }, ascending);
    case 3:
    case 4: return by([](const StockPositionInfo& p) { return p.currentPrice; }, ascending);
    case 5:
    case 6: return by([](const StockPositionInfo& p) { return p.holdYk; }, ascending);
    case 7:
    case 8: return by([](const StockPositionInfo& p) { return p.todayYk; }, ascending);
    case 9:
    case 10: return by([](const StockPositionInfo& p) { return p.totalValue; }, ascending);
    case 11:
    case 12: return by([](const StockPositionInfo& p) { return p.baseTotalValue; }, ascending);
    // Code 0, the unsorted state, lands here. It is even, so the direction is passed as true to
    // keep position numbers ascending.
    default: return by([](const StockPositionInfo& p) -> const QString& { return p.no; }, true);
  }
}

qint64 userId() { return Session::credentials().uid(); }

// Opens the question; `onConfirm` runs after the dialog has closed.
void confirm(const char* titleKey, const char* contentKey, std::function<void()> onConfirm) {
  // The callback is built before open returns the dialog, so it captures a shared slot that is
  // filled afterwards. The QPointer in it turns null if the dialog is deleted first.
  auto dialog = std::make_shared<QPointer<TradeDialog>>();
  *dialog = TradeDialog::open(translate(QString::fromUtf8(titleKey)), translate(QString::fromUtf8(contentKey)),
                              [dialog, onConfirm = std::move(onConfirm)] {
                                if (*dialog) (*dialog)->closeDialog();
                                onConfirm();
                              });
}

// A refused request and a reply whose data does not parse both come out as no value, so callers
// have one failure to handle.
std::optional<MinChangeModel> rulesOf(const BaseResponse& reply) {
  if (!isBusinessOK(reply)) return std::nullopt;
  auto rules = MinChangeModel::fromJson(reply.data);
  if (!rules) return std::nullopt;
  return rules.value();
}

}  // namespace

// mainLogic_ must stay declared before state_, since state_ is built from it.
TradePositionLogic::TradePositionLogic() : mainLogic_(platform::Get::find<MainLogic>()), state_(mainLogic_.state()) {
  state_.refreshBtn = trade_list::refreshButtonInfo();
}

void TradePositionLogic::onInit() {
  EventBus& bus = eventbus();
  // A push drops the open overlay and reloads without the loading indicator. This event and the
  // next differ in the ispush value handed to the main shell.
  streamPosition_ = bus.on<EventPositionRefresh>(this, [this](const EventPositionRefresh&) {
    if (auto* overlay = platform::Overlay::instance()) overlay->dismiss();
    refreshList(0, false);
  });
  streamPositionRate_ = bus.on<EventPositionRefreshRate>(this, [this](const EventPositionRefreshRate&) {
    if (auto* overlay = platform::Overlay::instance()) overlay->dismiss();
    refreshList(1, false);
  });
  // Rebuilds the rows from the shell's map and sends no request of its own.
  streamPositionOver_ =
      bus.on<EventPositionRefreshOver>(this, [this](const EventPositionRefreshOver&) { filterPositionList(); });
  streamPageView_ = bus.on<EventTradePageViewChange>(this, [this](const EventTradePageViewChange& event) {
    if (event.page == 0.0) state_.focusNode.requestFocus();
  });
  // Fills the list from what the map already holds, without asking the server.
  filterPositionList();
}

void TradePositionLogic::onClose() {
  streamPosition_.cancel();
  streamPositionRate_.cancel();
  streamPositionOver_.cancel();
  streamPageView_.cancel();
}

// Rebuilds the rows from the whole map, so a changed filter can bring back rows hidden before. No
// notice is needed here, because sort ends with one.
void TradePositionLogic::filterPositionList() {
  state_.focusNode.requestFocus();
  // The exchange leaves showList empty at once and passes the old handles to ReplyWorker to let go
  // of.
  ReplyWorker::instance().release(std::exchange(state_.showList, {}));
  state_.showList.reserve(state_.mainState.positionList.size());
  for (const auto& [code, position] : state_.mainState.positionList)
    if (shownUnder(state_.positionListType(), *position)) state_.showList.append(position);
  sort();
}

// The type is stored first because filterPositionList reads it from the state.
void TradePositionLogic::changePositionListType(int type) {
  state_.positionListType = type;
  filterPositionList();
}

void TradePositionLogic::sort() {
  // A reload mostly comes in the order shown (by position number): one pass
  // finds it so and spares the sort of thousands.
  const auto order = orderOf(state_.sortType());
  // The const iterators keep the check from detaching a shared list. The stable sort leaves rows
  // with equal keys in their previous order.
  if (!std::is_sorted(state_.showList.cbegin(), state_.showList.cend(), order))
    std::stable_sort(state_.showList.begin(), state_.showList.end(), order);
  // Runs even when nothing was moved, since filterPositionList relies on it to announce new rows.
  update();
}

void TradePositionLogic::sortCode() { sortBy(TradePositionState::kSortCode); }
void TradePositionLogic::sortPrice() { sortBy(TradePositionState::kSortPrice); }
void TradePositionLogic::sortHoldYk() { sortBy(TradePositionState::kSortHoldYk); }
void TradePositionLogic::sortTodayYk() { sortBy(TradePositionState::kSortTodayYk); }
void TradePositionLogic::sortTotalValue() { sortBy(TradePositionState::kSortTotalValue); }
void TradePositionLogic::sortBaseTotalValue() { sortBy(TradePositionState::kSortBaseTotalValue); }

// `odd` is the column's ascending code. The existing rows are only reordered, not filtered again.
void TradePositionLogic::sortBy(int odd) {
  state_.sortType = trade_list::nextSortType(state_.sortType(), odd);
  sort();
}

// Drops the selection before the request, so closePosition asks for a new choice and the arrow
// keys start from the first row. The old rows stay in showList until the list is rebuilt.
void TradePositionLogic::refreshList(int ispush, bool withLoading) {
  state_.selectedPosition.reset();
  state_.focusNode.requestFocus();
  mainLogic_.getPositionList(ispush, withLoading);
}

// Mouse and keyboard selection both end here. The stored handle is what closePosition and the
// arrow keys start from.
void TradePositionLogic::onPositionClick(const Row& position) {
  mainLogic_.onPositionClick(position);
  state_.selectedPosition = position;
  TradeScreenPick::pick(position->innerCode);
}

// `index` must be a valid row. The offset is the height of the rows above it, so index 3 asks for
// three row heights.
void TradePositionLogic::selectAndScroll(int index) {
  onPositionClick(state_.showList[index]);
  emit scrollRequested(index * trade_list::kRowHeight);
}

void TradePositionLogic::keyBoardDown() {
  const QList<Row>& rows = state_.showList;
  // Also keeps the remainder below from dividing by zero.
  if (rows.isEmpty()) return;
  // A selected row that the filter hides counts as lying before the first.
  const qsizetype at = state_.selectedPosition ? rows.indexOf(state_.selectedPosition) : -1;
  // With 5 rows, row 4 wraps to (4 + 1) % 5 = 0.
  selectAndScroll(at < 0 ? 0 : int((at + 1) % rows.size()));
}

void TradePositionLogic::keyBoardUp() {
  const QList<Row>& rows = state_.showList;
  if (rows.isEmpty()) return;
  if (!state_.selectedPosition) {
    selectAndScroll(0);
    return;
  }
  // ... and, going up, as lying after the last.
  const qsizetype at = rows.indexOf(state_.selectedPosition);
  // With 5 rows, row 3 goes to 2, while row 0 and a hidden selection (-1) both go to 4.
  selectAndScroll(at <= 0 ? int(rows.size() - 1) : int(at - 1));
}

// ---- closing ----------------------------------------------------------------------

void TradePositionLogic::closePosition() {
  AppTool::runUnlessFrozen(this, [this] {
    // A copy of the handle, carried through the dialog and the request: a refresh or another click
    // meanwhile changes selectedPosition but not the position being closed.
    const Row position = state_.selectedPosition;
    if (!position) {
      TdDialogLayer::toast(translate(QStringLiteral("请先选择一个持仓")));
      return;
    }
    confirm("平仓", "您确认将所选持仓合约平仓吗?", [this, position] {
      Loading::show();
      TradeOrderApi::getMinChange2(this, ReqMinChange{.id = QString::number(position->stockId)},
                                   [this, position](const BaseResponse& reply) {
                                     // Taken down before the branch, so the failure path leaves no
                                     // indicator behind; sendClose shows its own.
                                     Loading::dismiss();
                                     const std::optional<MinChangeModel> rules = rulesOf(reply);
                                     if (!rules) {
                                       TdDialogLayer::toast(reply.msg);
                                       return;
                                     }
                                     sendClose(position, *rules);
                                   });
    });
  });
}

void TradePositionLogic::sendClose(const Row& position, const MinChangeModel& rules) {
  const trade_socket::StockOrderInfo order = position_close::closingOrder(*position, rules, userId());
  // Cutting to hands can also give 0: 60 closable with a minimum of 50 and a hand of 100 leaves 60
  // - 60 = 0.
  if (order.qty == 0) {
    TdDialogLayer::toast(translate(QStringLiteral("可平数量为0")));
    return;
  }
  Loading::show();
  // Sent alongside the order, whatever the server answers to it.
  addStockOptional(*position);
  SocketManager::getInstance().sendMessage(StockOrderSendData(order), this, [](const OrderReply& reply) {
    Loading::dismiss();
    TdDialogLayer::toast(reply.errorCode != 0 ? reply.errorMsg : translate(QStringLiteral("委托请求成功")));
  });
}

// Skips the request if the stock is known to be on the watchlist. With no watchlist controller
// registered, the request goes out unchecked.
void TradePositionLogic::addStockOptional(const StockPositionInfo& position) {
  auto* watchlist = platform::Get::tryFind<OptionalLogic>();
  if (watchlist && watchlist->isOptional(position.innerCode)) return;
  MarketApi::addStockOptional(this, ReqAddOptional{.types = 3, .id = QString::number(position.stockId)},
                              [](const BaseResponse&) {
                                // Looked up again instead of captured, as the controller may be
                                // gone when the reply comes.
                                if (auto* list = platform::Get::tryFind<OptionalLogic>()) list->getOptionalList();
                              });
}

void TradePositionLogic::closeAllPosition() {
  if (!DBManager::getInstance().isStockLogin()) return;
  AppTool::runUnlessFrozen(this, [this] {
    if (state_.mainState.positionList.isEmpty()) return;
    confirm("全部平仓", "您确认将所有持仓合约平仓吗?", [this] {
      // The rules are fetched without the loading indicator, under the
      // progress text; a second close-all meanwhile would send twice.
      if (!state_.closeAllProgress().isEmpty()) return;
      auto batch = std::make_shared<CloseAll>();
      // Taken from the shell's map, not from showList: the market filter does not narrow a
      // close-all.
      for (const auto& [code, position] : state_.mainState.positionList) batch->positions.append(position);
      fetchRulesFrom(0, batch);
    });
  });
}

// Each reply calls this again with the next index; reaching the end of the list starts the
// sending.
void TradePositionLogic::fetchRulesFrom(int index, std::shared_ptr<CloseAll> batch) {
  // One position at a time, each rules request answered before the next;
  // a refused request only skips its position.
  if (index == batch->positions.size()) {
    state_.closeAllProgress = QString();
    sendCloseAll(batch);
    return;
  }
  // Counts the positions already done, so five positions run from 0/5 to 4/5. The text being
  // non-empty is also what blocks a second close-all.
  state_.closeAllProgress = QStringLiteral("%1/%2").arg(index).arg(batch->positions.size());
  const Row position = batch->positions[index];
  TradeOrderApi::getMinChange2(this, ReqMinChange{.id = QString::number(position->stockId)},
                               [this, index, batch, position](const BaseResponse& reply) {
                                 if (const std::optional<MinChangeModel> rules = rulesOf(reply)) {
                                   const auto order = position_close::closingOrder(*position, *rules, userId());
                                   if (order.qty != 0) batch->orders.append(order);
                                 }
                                 // Outside the condition, so a skipped position still moves the
                                 // chain on.
                                 fetchRulesFrom(index + 1, batch);
                               });
}

void TradePositionLogic::sendCloseAll(std::shared_ptr<CloseAll> batch) {
  if (batch->orders.isEmpty()) {
    TdDialogLayer::toast(translate(QStringLiteral("没有可平持仓")));
    return;
  }
  Loading::show();
  batch->loadingShown = true;
  // Clears the flag before dismissing; later replies then cannot take down an indicator that
  // something else has shown since.
  const auto hideLoading = [batch] {
    if (!batch->loadingShown) return;
    batch->loadingShown = false;
    Loading::dismiss();
  };
  // The orders go out without waiting for one another's replies.
  for (const trade_socket::StockOrderInfo& order : batch->orders) {
    SocketManager::getInstance().sendMessage(StockOrderSendData(order), this,
                                             [batch, hideLoading](const OrderReply& reply) {
                                               if (reply.errorCode != 0) {
                                                 hideLoading();
                                                 TdDialogLayer::toast(reply.errorMsg);
                                                 return;
                                               }
                                               // With three orders and one refused, the count stops
                                               // at 2 and no success message appears; the refusal
                                               // has shown its own.
                                               if (++batch->accepted != batch->orders.size()) return;
                                               hideLoading();
                                               TdDialogLayer::toast(translate(QStringLiteral("委托请求成功")));
                                             });
  }
}
