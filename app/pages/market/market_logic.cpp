/*
 * Keeps a limited window of the list's rows supplied with quotes. placeWindow() records the
 * window's bounds and inner codes, getStockMarketInit() fills those rows from a snapshot request,
 * and subscribe() asks the shared socket for pushes on them, which handleMarket() merges.
 * Scrolling, choosing a market and returning to the page end in a snapshot request followed by a
 * subscription, with state_.firstIndex as the remembered position. The bounds and windowCodes_
 * must describe rows of the current map, so changeMarket() empties them before a new window is
 * placed.
 */
#include "pages/market/market_logic.h"

#include <algorithm>

#include "pages/main/main_state.h"
#include "pages/splash/splash_logic.h"
#include "platform/debounce.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "services/api/market_api.h"
#include "services/bean/stock_quote_merge.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

const QString kWindowRefreshKey = QStringLiteral("tag");

}  // namespace

MarketLogic::MarketLogic() : MarketLogic(platform::Get::find<SplashLogic>().state()) {}

MarketLogic::MarketLogic(const SplashState& splash) : state_(splash) {}

MarketLogic::~MarketLogic() = default;

void MarketLogic::onInit() {
  getStockMarketInit(0);
  streams_.listen(this, {[this](const HqMsg::YsHqInfo& quote) { handleMarket(quote); },
                         [this](const EventPageViewChange& e) { onPageViewChange(e); },
                         [this] { changeLanguage(); },
                         [this] { if (state_.isVisible) subscribe(state_.firstIndex); }});
  // Without a connection yet, the reconnection callback registered above subscribes later.
  if (MQSocketManager::getInstance().connectStatus() == ConnectStatusEnum::connect) subscribe(0);
}

void MarketLogic::onClose() {
  streams_.cancel();
  platform::Debouncer::shared().cancelOwnedBy(this);
}

std::pair<int, int> MarketLogic::windowAt(int first) const {
  const int count = state_.listCount();
  // With 5000 rows, first = 100 gives 80 to 140. With 30 rows, first = 5 gives 0 to 30, both ends
  // being cut to the list. Using from as the lower bound for to keeps the window from having a
  // negative length.
  const int from = std::clamp(first - MarketState::kWindowAbove, 0, count);
  const int to = std::clamp(first + MarketState::kWindowBelow, from, count);
  return {from, to};
}

void MarketLogic::placeWindow(int first) {
  const auto [from, to] = windowAt(first);
  if (from == windowFrom_ && to == windowTo_ && windowCodes_.size() == static_cast<std::size_t>(to - from)) return;
  windowFrom_ = from;
  windowTo_ = to;
  windowCodes_.clear();
  for (int row = from; row < to; ++row) windowCodes_.push_back(state_.row(row)->innerCode.toStdString());
  emit windowChanged(from, to);
}

void MarketLogic::getStockMarketInit(int first, bool clearSelected) {
  placeWindow(first);
  // Counted up even when nothing is requested below, so that a reply still on its way for an
  // earlier market fails the check in the callback.
  const quint64 generation = ++snapshotGeneration_;
  // A market without rows has nothing to quote: asking anyway only brings
  // the server's "no codes" refusal to the screen.
  if (windowFrom_ == windowTo_) return;
  QString contract;
  for (int row = windowFrom_; row < windowTo_; ++row) contract += state_.row(row)->innerCode + QLatin1Char(',');
  MarketApi::getStockTick(
      this, contract, state_.businType,
      [this, generation, clearSelected](const RespStockTick& reply) {
        // A reply to an older window or market would draw over newer rows.
        if (generation == snapshotGeneration_) mergeSnapshot(reply, clearSelected);
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void MarketLogic::mergeSnapshot(const RespStockTick& reply, bool clearSelected) {
  // Starts as an empty range, so a reply without a known code emits nothing. Matches in rows 5 and
  // 8 emit rowChanged for 5 to 8, including the rows between them.
  int first = windowTo_, last = windowFrom_ - 1;
  for (const TickInfo& tick : reply.data) {
    const std::string code = tick.ContractNo1.toStdString();
    const auto found = std::find(windowCodes_.begin(), windowCodes_.end(), code);
    if (found == windowCodes_.end()) continue;
    const int row = windowFrom_ + static_cast<int>(found - windowCodes_.begin());
    StockInfo& stock = *state_.row(row);
    StockQuoteMerge::mergeTick(stock, tick);
    if (clearSelected) stock.isSelected = false;
    first = std::min(first, row);
    last = std::max(last, row);
  }
  for (int row = first; row <= last; ++row) emit rowChanged(row);
}

void MarketLogic::subscribe(int first) {
  MQSocketManager& socket = MQSocketManager::getInstance();
  // The old keys go first, whether or not new ones can be added: the socket is shared, and the new
  // codes must replace the earlier ones instead of joining them.
  socket.deleteRoutingKey();
  if (socket.connectStatus() != ConnectStatusEnum::connect) return;
  const auto [from, to] = windowAt(first);
  QStringList codes;
  codes.reserve(to - from);
  for (int row = from; row < to; ++row) codes.append(state_.row(row)->innerCode);
  socket.addRoutingKey(codes);
}

void MarketLogic::handleMarket(const HqMsg::YsHqInfo& quote) {
  // Pushes dropped here are made up for by the snapshot that onPageViewChange() requests when the
  // page is shown again.
  if (!state_.isVisible) return;
  const std::string& code = quote.contractno1();
  for (std::size_t i = 0; i < windowCodes_.size(); ++i) {
    if (windowCodes_[i] != code) continue;
    const int row = windowFrom_ + static_cast<int>(i);
    StockQuoteMerge::mergePush(*state_.row(row), quote);
    emit rowChanged(row);
    return;
  }
}

void MarketLogic::onListScrolled(int firstVisibleRow) {
  // Passing this as the owner is what lets onClose() cancel the pending call, whose lambda uses
  // this object.
  platform::Debouncer::shared().debounce(
      kWindowRefreshKey, MarketState::kScrollPauseMs, [this, firstVisibleRow] { refreshWindow(firstVisibleRow); },
      this);
}

void MarketLogic::refreshWindow(int firstVisibleRow) {
  // A refresh that comes due on another page would take the shared
  // subscription from the page shown.
  if (!state_.isVisible) return;
  // Measured from the row of the last placement, not from the last scroll report. From firstIndex
  // 0, row 20 keeps the window, while row 21 moves it to 1 to 61 in a long list.
  if (std::abs(firstVisibleRow - state_.firstIndex) <= MarketState::kWindowMoveRows) return;
  state_.firstIndex = firstVisibleRow;
  getStockMarketInit(firstVisibleRow);
  subscribe(firstVisibleRow);
}

void MarketLogic::onChooseMarketDroDown(int index) {
  BtnInfo& button = state_.marketBtn[index];
  // A button with a list opens it even when it is already selected, since another of its
  // sub-markets may be wanted.
  if (!button.hasDropDown) {
    onChooseMarket(index);
    return;
  }
  button.isDropDownOpen = true;
  update({market_update::kChooseMarketBtn});
  emit dropDownRequested(index);
}

void MarketLogic::onChooseSubMarket(int index, int entry) {
  BtnInfo& button = state_.marketBtn[index];
  BtnInfo& chosen = button.subItems[entry];
  if (chosen.isSelected && button.isSelected) {
    button.isDropDownOpen = false;
    update({market_update::kChooseMarketBtn});
    return;
  }
  for (BtnInfo& item : button.subItems) item.isSelected = false;
  chosen.isSelected = true;
  button.title = chosen.title;
  button.value = chosen.value;
  // onChooseMarket() returns at once for a selected button. Clearing the flag lets a new entry of
  // the same button through, such as going from value 107 to 101.
  button.isSelected = false;
  onChooseMarket(index);
}

void MarketLogic::onDropDownDismissed(int index) {
  state_.marketBtn[index].isDropDownOpen = false;
  update({market_update::kChooseMarketBtn});
}

void MarketLogic::onChooseMarket(int index) {
  BtnInfo& button = state_.marketBtn[index];
  if (button.isSelected) return;
  for (BtnInfo& other : state_.marketBtn) other.isSelected = false;
  button.isSelected = true;
  button.isDropDownOpen = false;
  state_.showsLimits = MarketState::showsLimitsOf(button.value.toInt());
  update({market_update::kChooseMarketBtn});
  changeMarket(button.value.toInt());
}

void MarketLogic::changeMarket(int value) {
  state_.market = value;
  state_.stockListMaps = MarketState::rowsOf(state_.splashState, value);
  state_.businType = MarketState::businTypeOf(value);
  state_.listCount = static_cast<int>(state_.stockListMaps->size());
  // Two markets with long lists both start with the window 0 to 40. Without this reset
  // placeWindow() would find the bounds unchanged and keep the codes of the previous market. It
  // also means that views hearing rowsReplaced() find the new rows with no quoted window yet.
  windowFrom_ = windowTo_ = 0;
  windowCodes_.clear();
  emit rowsReplaced();
  state_.firstIndex = 0;
  getStockMarketInit(0, true);
  subscribe(0);
}

const LinkedMap<QString, StockMarketInfo>& MarketLogic::markets() const { return state_.splashState.marketMaps; }

void MarketLogic::onStockClick(int row) {
  if (row < 0 || row >= state_.listCount()) return;
  // The old selection is cleared before the new one is set, so clicking the selected row leaves it
  // selected.
  for (int other = 0; other < state_.listCount(); ++other) {
    StockInfo& stock = *state_.row(other);
    if (!stock.isSelected) continue;
    stock.isSelected = false;
    emit rowChanged(other);
    break;
  }
  state_.row(row)->isSelected = true;
  emit rowChanged(row);
}

void MarketLogic::onStockDoubleClick(int row) {
  if (row >= 0 && row < state_.listCount()) onStockDoubleClick(state_.row(row));
}

void MarketLogic::onStockDoubleClick(const std::shared_ptr<StockInfo>& stock) {
  // The stock page takes the stock before the page switch shows it.
  eventbus().fire(EventChooseStock{stock, false, false});
  eventbus().fire(EventJumpPageView{MainState::kStockPage});
}

void MarketLogic::onPageViewChange(const EventPageViewChange& event) {
  if (event.page != MainState::kMarketPage) {
    state_.isVisible = false;
    return;
  }
  state_.focusNode.requestFocus();
  // A repeated switch to this page only takes the focus. Coming from another page also needs a new
  // subscription, as that page may have replaced the shared one.
  if (state_.isVisible) return;
  state_.isVisible = true;
  getStockMarketInit(state_.firstIndex);
  subscribe(state_.firstIndex);
}

void MarketLogic::changeLanguage() {
  // Fresh buttons carry the start selection and values, so the current ones are copied over by
  // position. If the third button shows value 106, it is rebuilt with 108 and the title of its
  // first entry, then gets 106 and the title of its selected entry back.
  QList<BtnInfo> buttons = MarketState::buildMarketBtn();
  for (qsizetype i = 0; i < buttons.size(); ++i) {
    BtnInfo& fresh = buttons[i];
    const BtnInfo& shown = state_.marketBtn[i];
    fresh.isSelected = shown.isSelected;
    fresh.isDropDownOpen = shown.isDropDownOpen;
    fresh.value = shown.value;
    for (qsizetype j = 0; j < fresh.subItems.size(); ++j) {
      fresh.subItems[j].isSelected = shown.subItems[j].isSelected;
      if (fresh.subItems[j].isSelected) fresh.title = fresh.subItems[j].title;
    }
  }
  state_.marketBtn = buttons;
  state_.listTitle = MarketState::buildListTitle();
  update({market_update::kChooseMarketBtn});
  update();
}
