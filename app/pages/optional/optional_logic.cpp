/*
 * Keeps one StockInfo object per watchlist entry and shares it between the full list, the market
 * lists and the shown list, so a change made through one is seen in the others. A load rebuilds
 * these objects, then changeMarket derives the shown list, its lookup map and the push keys, after
 * which the snapshot is requested and the socket subscribed. Snapshots and pushes write into the
 * shared rows and report by signal which positions to repaint. Becoming visible starts a load, and
 * so does a completed add or remove.
 */
#include "pages/optional/optional_logic.h"

#include <algorithm>

#include "pages/main/main_logic.h"
#include "pages/market/market_state.h"
#include "pages/optional/optional_sort.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "services/api/market_api.h"
#include "services/bean/stock_quote_merge.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

// The group of the stock watchlist; the add, remove and membership requests
// name it too.
constexpr int kStockGroup = 3;

// A row of its own for a cached stock: the list fields, every live field at
// its start value, so the cache's record is never shared.
std::shared_ptr<StockInfo> freshRow(const StockInfo& cached) {
  return std::make_shared<StockInfo>(cached.id, cached.name, cached.code, cached.innerCode, cached.marketNo,
                                     cached.type, cached.lastPrice, cached.closePrice, cached.riseNum,
                                     cached.risePercent, cached.state, cached.modifyTime, cached.tradeState,
                                     cached.stockType);
}

// Without a main controller nothing counts as held, and a missing code counts the same as a stored
// false.
bool isHeld(const QString& innerCode) {
  const MainLogic* main = platform::Get::tryFind<MainLogic>();
  if (!main) return false;
  const auto* held = main->state().positionList.find(innerCode);
  return held && *held;
}

ReqOptionalStock requestFor(const StockInfo& stock) {
  ReqOptionalStock req;
  req.types = kStockGroup;
  req.id = QString::number(stock.id);
  return req;
}

}  // namespace

OptionalLogic::OptionalLogic() : OptionalLogic(platform::Get::find<SplashLogic>().state()) {}

OptionalLogic::OptionalLogic(const SplashState& splash) : state_(splash) {}

OptionalLogic::~OptionalLogic() = default;

void OptionalLogic::onInit() {
  // The callbacks go in by position: quote, page switch, language, socket connection. The last
  // subscribes only while the page is visible, since subscribe first drops the routing keys
  // already set on the socket.
  streams_.listen(this, {[this](const HqMsg::YsHqInfo& quote) { handleMarket(quote); },
                         [this](const EventPageViewChange& e) { onPageViewChange(e); },
                         [this] { changeLanguage(); },
                         [this] { if (state_.isVisible) subscribe(); }});
  // The "持仓" tags follow the positions, not only the next load.
  streamPositions_ = eventbus().on<EventPositionRefreshOver>(this, [this](const EventPositionRefreshOver&) {
    markPositions();
  });
}

void OptionalLogic::onClose() {
  streams_.cancel();
  streamPositions_.cancel();
}

void OptionalLogic::markPositions() {
  for (const std::shared_ptr<StockInfo>& row : state_.stockAllListMaps) {
    const bool held = isHeld(row->innerCode);
    // Only rows whose tag really changes are reported, so a refresh of unchanged positions
    // repaints nothing.
    if (row->hasPosition == held) continue;
    row->hasPosition = held;
    rowTouched(row.get());
  }
}

void OptionalLogic::getOptionalList() {
  // Each load takes the next number: if loads 4 and 5 are both under way, reply 4 is dropped
  // whenever it arrives. A failed reply leaves the present rows standing.
  const quint64 generation = ++loadGeneration_;
  MarketApi::getOptionalStockList(this, [this, generation](const RespOptionalList& reply) {
    // An earlier load's reply would undo a newer add or remove.
    if (generation == loadGeneration_ && MarketApi::isBusinessOK(reply)) onOptionalList(reply);
  });
}

void OptionalLogic::onOptionalList(const RespOptionalList& reply) {
  for (const OptionalList& group : reply.data) {
    if (group.type != kStockGroup) continue;
    // The old rows are kept by code until the new ones are built, so that the selection survives a
    // reload.
    QHash<QString, std::shared_ptr<StockInfo>> previous;
    for (const auto& row : state_.stockAllListMaps)
      if (!previous.contains(row->innerCode)) previous.insert(row->innerCode, row);
    // The shown list and its map still own the old rows at this point, which keeps the raw
    // pointers in pushKeys_ valid until changeMarket replaces them.
    state_.stockAllListMaps.clear();
    state_.stockHKListMaps.clear();
    state_.stockUSListMaps.clear();
    state_.stockHSListMaps.clear();
    for (const OptionalInfo& item : group.list) {
      const std::shared_ptr<StockInfo>* cached = state_.splashState.stockListMaps.find(item.innerCode);
      // A stock missing from the start-up cache gets no row, as its name and other list fields
      // come from there.
      if (!cached) continue;
      std::shared_ptr<StockInfo> row = freshRow(**cached);
      row->hasPosition = isHeld(item.innerCode);
      if (const auto kept = previous.constFind(item.innerCode); kept != previous.constEnd())
        row->isSelected = (*kept)->isSelected;
      // The reply's figures replace those copied from the cache.
      row->lastPrice = item.lastPrice;
      row->risePercent = item.risePercent;
      row->riseNum = item.riseNum;
      state_.stockAllListMaps.append(row);
      // A stock of another type is listed under "全部" only.
      if (item.type != OptionalState::kAll)
        if (QList<std::shared_ptr<StockInfo>>* market = state_.rowsOf(item.type)) market->append(row);
    }
  }
  // This comes first because the snapshot request reads its codes from the shown list that
  // changeMarket fills.
  changeMarket(state_.marketType);
  getOptionalMarketInit();
  subscribe();
}

// Also serves to rebuild the present market after a load or a new sort rule; only a real change of
// market announces rowsReplaced.
void OptionalLogic::changeMarket(int marketType) {
  state_.stockList.clear();
  state_.stockListMaps.clear();
  const bool another = marketType != state_.marketType;
  if (another) {
    state_.listCount = 0;
    state_.marketType = marketType;
  }
  // These keys point into rows without owning them, so they are cleared and refilled together with
  // stockListMaps, which does own them.
  pushKeys_.clear();
  if (const auto* rows = state_.rowsOf(marketType)) {
    // The list is copied but the rows are shared, so sorting the shown list leaves the market's
    // own list in its order.
    state_.stockList = *rows;
    for (const auto& row : *rows) {
      // Each code gets one entry, for the first row that carries it.
      if (state_.stockListMaps.contains(row->innerCode)) continue;
      state_.stockListMaps.insert(row->innerCode, row);
      pushKeys_.emplace_back(row->innerCode.toStdString(), row.get());
    }
  }
  optional_sort::sortByRule(state_.sortRule(), state_.stockAllListMaps);
  optional_sort::sortByRule(state_.sortRule(), state_.stockList);
  state_.allListCount = int(state_.stockAllListMaps.size());
  state_.listCount = int(state_.stockList.size());
  if (another) emit rowsReplaced();
  rowsTouched();
  state_.focusNode.requestFocus();
}

void OptionalLogic::rowsTouched() {
  emit rowsReset();
  // The table has no partial window, so the range announced is the whole list, matching window().
  emit windowChanged(0, rowCount());
  emit panelRowsReset();
}

void OptionalLogic::onChooseMarket(int index) {
  BtnInfo& button = state_.marketBtn[index];
  // A tap on the marked button ends here, without rebuilding or sorting again.
  if (button.isSelected) return;
  for (BtnInfo& other : state_.marketBtn) other.isSelected = false;
  button.isSelected = true;
  update({optional_update::kChooseMarketBtn});
  changeMarket(button.value.toInt());
}

void OptionalLogic::sort(const QString& titleKey) {
  // The new rule is stored before changeMarket, which reads it to sort.
  state_.sortRule = optional_sort::sortColumnName(state_.sortRule(), titleKey);
  changeMarket(state_.marketType);
  update();
}

void OptionalLogic::getOptionalMarketInit() {
  QString contract;
  // Codes A and B become "A,B,". With no shown rows the text stays empty and no request goes out.
  for (const auto& row : state_.stockList) contract += row->innerCode + QLatin1Char(',');
  if (contract.isEmpty()) return;
  const quint64 generation = ++snapshotGeneration_;
  // One business type for every market button.
  MarketApi::getStockTick(
      this, contract, 2,
      [this, generation](const RespStockTick& reply) {
        if (generation == snapshotGeneration_) mergeSnapshot(reply);
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

// Ticks are matched by code against the rows shown when the reply arrives, so a code that has left
// the table since the request is skipped.
void OptionalLogic::mergeSnapshot(const RespStockTick& reply) {
  for (const TickInfo& tick : reply.data) {
    const auto row = state_.stockListMaps.constFind(tick.ContractNo1);
    if (row != state_.stockListMaps.constEnd()) StockQuoteMerge::mergeTick(**row, tick);
  }
  // A stock page that shows no stock yet shows the first watchlist row.
  if (!state_.stockList.isEmpty()) eventbus().fire(EventChooseStock{state_.stockList.first(), true, false});
  // Rows are not tracked one by one here, so both tables are told to repaint all of theirs.
  for (int row = 0; row < rowCount(); ++row) emit rowChanged(row);
  for (int row = 0; row < int(state_.stockAllListMaps.size()); ++row) emit panelRowChanged(row);
}

void OptionalLogic::subscribe() {
  MQSocketManager& socket = MQSocketManager::getInstance();
  // The old keys go even when the socket is down; the connection callback set in onInit subscribes
  // again later if the page is visible.
  socket.deleteRoutingKey();
  if (socket.connectStatus() != ConnectStatusEnum::connect) return;
  QStringList codes;
  codes.reserve(state_.stockAllListMaps.size());
  for (const auto& row : state_.stockAllListMaps) codes.append(row->innerCode);
  socket.addRoutingKey(codes);
}

void OptionalLogic::handleMarket(const HqMsg::YsHqInfo& quote) {
  const std::string& code = quote.contractno1();
  for (const auto& [key, row] : pushKeys_) {
    // Compared as the raw bytes the push carries, against keys converted once in changeMarket.
    if (key != code) continue;
    StockQuoteMerge::mergePush(*row, quote);
    rowTouched(row);
    return;
  }
}

// Finds the row by object identity in both lists, because its position can differ: a stock may be
// row 0 of its market and row 3 of the full list. A list that lacks it gets no signal.
void OptionalLogic::rowTouched(const StockInfo* row) {
  const auto same = [row](const std::shared_ptr<StockInfo>& other) { return other.get() == row; };
  const auto shown = std::find_if(state_.stockList.cbegin(), state_.stockList.cend(), same);
  if (shown != state_.stockList.cend()) emit rowChanged(int(shown - state_.stockList.cbegin()));
  const auto all = std::find_if(state_.stockAllListMaps.cbegin(), state_.stockAllListMaps.cend(), same);
  if (all != state_.stockAllListMaps.cend()) emit panelRowChanged(int(all - state_.stockAllListMaps.cbegin()));
}

bool OptionalLogic::isOptional(const QString& innerCode) const {
  return std::any_of(state_.stockAllListMaps.cbegin(), state_.stockAllListMaps.cend(),
                     [&innerCode](const std::shared_ptr<StockInfo>& row) { return row->innerCode == innerCode; });
}

void OptionalLogic::addOptional(const StockInfo& stock, std::function<void()> done) {
  MarketApi::addStockOptional(this, requestFor(stock), [this, done = std::move(done)](const BaseResponse&) {
    // The reload is only started here, so `done` can run while the rows are still the old ones.
    getOptionalList();
    if (done) done();
  });
}

void OptionalLogic::deleteOptional(const StockInfo& stock, std::function<void()> done) {
  MarketApi::deleteStockOptional(this, requestFor(stock), [this, done = std::move(done)](const BaseResponse&) {
    getOptionalList();
    if (done) done();
  });
}

void OptionalLogic::onStockClick(const std::shared_ptr<StockInfo>& stock) {
  // The search covers the full list, so a row selected under another market is unmarked too. The
  // old row is cleared before the new one is set, which leaves a second click on the same row
  // selected.
  const auto selected = std::find_if(state_.stockAllListMaps.cbegin(), state_.stockAllListMaps.cend(),
                                     [](const std::shared_ptr<StockInfo>& row) { return row->isSelected; });
  if (selected != state_.stockAllListMaps.cend()) {
    (*selected)->isSelected = false;
    rowTouched(selected->get());
  }
  stock->isSelected = true;
  rowTouched(stock.get());
}

void OptionalLogic::onStockDoubleClick(const std::shared_ptr<StockInfo>& stock) {
  // The stock page takes the stock before the page switch shows it.
  eventbus().fire(EventChooseStock{stock, false, false});
  eventbus().fire(EventJumpPageView{MainState::kStockPage});
}

const LinkedMap<QString, StockMarketInfo>& OptionalLogic::markets() const { return state_.splashState.marketMaps; }

void OptionalLogic::onStockClick(int row) {
  // Row numbers count in the shown, sorted list; one outside it, such as -1, is ignored.
  if (row >= 0 && row < rowCount()) onStockClick(state_.stockList[row]);
}

void OptionalLogic::onStockDoubleClick(int row) {
  if (row >= 0 && row < rowCount()) onStockDoubleClick(state_.stockList[row]);
}

void OptionalLogic::onPageViewChange(const EventPageViewChange& event) {
  if (event.page != MainState::kOptionalPage) {
    state_.isVisible = false;
    return;
  }
  state_.focusNode.requestFocus();
  // Only the change from hidden to visible loads the list; a repeated event for this page just
  // takes the focus again.
  if (state_.isVisible) return;
  state_.isVisible = true;
  getOptionalList();
}

void OptionalLogic::changeLanguage() {
  // The chosen button stays the marked one, so it keeps matching the rows.
  QList<BtnInfo> buttons = OptionalState::buildMarketBtn();
  // Marks are carried over by position, which relies on buildMarketBtn giving the same buttons in
  // the same order each time.
  for (qsizetype i = 0; i < buttons.size(); ++i) buttons[i].isSelected = state_.marketBtn[i].isSelected;
  state_.marketBtn = buttons;
  state_.listTitle = MarketState::buildListTitle();
  state_.panelTitle = OptionalState::buildPanelTitle();
  update({optional_update::kChooseMarketBtn});
  update();
}
