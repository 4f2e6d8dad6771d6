/*
 * Keeps the stock shown on the trade screen and runs what depends on it: the chart, the quotes,
 * the entry forms and the list tabs. A picked code enters through clickOptionList(), and
 * onStockClick() then loads the snapshot, the trading times and the chart. Later pushes are merged
 * into that same stock by handleMarket(). Pushes are dropped while the screen is not active, so
 * coming back to it reloads the stock. The bus subscriptions last from onInit() to onClose().
 */
#include "pages/trade/trade_logic.h"

#include <QTimer>

#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_logic.h"
#include "pages/stock/stock_state.h"
#include "pages/trade/option/option_enquiry/option_enquiry_page.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_page.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "pages/trade/trade_screen_pick.h"
#include "platform/get.h"
#include "services/bean/resp_stock_tick.h"
#include "services/bean/stock_quote_merge.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

constexpr double kTradePage = 3;
// Tab 0 draws the minute data and tabs 1 to 6 load K-lines; a higher tab is stored but requests
// neither.
constexpr int kLastChartTab = 6;

// The list tabs of a user's flags: securities lending adds the lending pool,
// algorithmic trading switched on adds the algorithmic orders.
QList<TradeState::ListPage> listPagesOf(bool lending, bool algorithms) {
  using P = TradeState::ListPage;
  // The order gives the page indexes, and the history tab's focus check counts on it. Without
  // algorithms the history is page 2; with them it is page 3. The lending pool comes last and so
  // shifts nothing.
  QList<P> pages{P::Positions, P::Orders};
  if (algorithms) pages.append(P::Algorithms);
  pages.append(P::History);
  if (lending) pages.append(P::LendingPool);
  return pages;
}

}  // namespace

TradeLogic::TradeLogic()
    : state_(&platform::Get::find<OptionalLogic>().state()),
      optionalLogic_(platform::Get::find<OptionalLogic>()),
      loader_(this, state_.feed) {}

TradeLogic::~TradeLogic() = default;

void TradeLogic::onInit() {
  // The first callback takes a code picked elsewhere; the second reports the code shown now, empty
  // while there is no stock. onClose() withdraws both.
  TradeScreenPick::answerBy(
      this, [this](const QString& innerCode) { clickOptionList(innerCode); },
      [this] { return state_.stockInfo ? state_.stockInfo->innerCode : QString(); });
  EventBus& bus = eventbus();
  streamMarket_ = bus.on<EventMarket>(this, [this](const EventMarket& event) {
    event.forEachQuote([this](const HqMsg::YsHqInfo& quote) {
      if (state_.isActive) handleMarket(quote);
    });
  });
  streamPageView_ = bus.on<EventPageViewChange>(this, [this](const EventPageViewChange& e) { onPageViewChange(e); });
  streamAlgorithmSwitch_ = bus.on<EventAlgorithmSwitch>(this, [this](const EventAlgorithmSwitch&) { configureRQType(); });
  configureRQType();
  connect(&state_.pageController, &platform::PageController::pageChanged, this,
          [this](int page) { onListPageChanged(page); });
  streamSkipToOrderView_ = bus.on<EventSkipToOrderPage>(this, [this](const EventSkipToOrderPage& e) {
    // Set before the tab changes, because onListPageChanged() puts the id into the event it fires.
    state_.algoId = e.algoId;
    changeListType(TradeState::kOrdersTab);
  });
}

void TradeLogic::onClose() {
  TradeScreenPick::stopAnswering(this);
  streamMarket_.cancel();
  streamPageView_.cancel();
  streamSkipToOrderView_.cancel();
  streamAlgorithmSwitch_.cancel();
}

void TradeLogic::configureRQType() {
  const std::optional<DBUser> user = DBManager::getInstance().getUser();
  // A missing user or flag reads as 0 here, which means no lending pool, and as 2 below, which
  // means no algorithmic orders.
  const qint64 rq = user ? user->rqstate.value_or(0) : 0;
  const qint64 algo = user ? user->algorithmState.value_or(2) : 2;
  // Any other value leaves the list tabs and their titles as they were; the option pages' version
  // and the update still follow.
  if (rq == 0 || rq == 1) {
    state_.listPages = listPagesOf(rq == 1, algo == 1);
    state_.listTitles.clear();
    for (TradeState::ListPage page : state_.listPages) state_.listTitles.append(TradeState::titleOf(page));
    ++state_.listPagesVersion;
  }
  ++state_.optionPagesVersion;
  update();
}

void TradeLogic::changeListType(int index) {
  platform::PageController& pager = state_.pageController;
  // Choosing the tab that is already open still sends the page event, so its list can react; the
  // history, for one, takes the focus.
  if (pager.page() == index) eventbus().fire(EventTradePageViewChange{double(pager.page()), 0});
  state_.listSelectedType = index;
  pager.jumpToPage(index);
}

void TradeLogic::onListPageChanged(int page) {
  eventbus().fire(EventTradePageViewChange{double(page), state_.algoId});
  // Every move schedules its own clearing.
  QTimer::singleShot(algoIdLifeMs_, this, [this] { state_.algoId = 0; });
}

void TradeLogic::changeTopType(int index) {
  state_.topPageController.jumpToPage(index);
  state_.topType = index;
  update();
}

void TradeLogic::changeOptionListType(int index) {
  state_.optionSelectedType = index;
  state_.optionPageController.jumpToPage(index);
}

void TradeLogic::changeOptionExpandOrder() {
  state_.optionExpanded = !state_.optionExpanded;
  update();
}

void TradeLogic::changeTradeTypeList() {
  state_.tradeBoxHidden = !state_.tradeBoxHidden();
  eventbus().fire(EventTradeTypeRefresh{});
}

// Gives the code to the form in front and then to the chart. This form gets it even if it already
// holds the stock, whereas handTo() skips such a form. Top type 0 is the buy and sell box, where
// index 0 means buy; the other types go to the option enquiry.
void TradeLogic::clickOptionList(const QString& innerCode) {
  if (state_.topType != 0) {
    if (auto* enquiry = platform::Get::tryFind<OptionEnquiryLogic>()) enquiry->clickStock(innerCode);
  } else if (auto* box = platform::Get::tryFind<TradeNewLogic>()) {
    if (box->index() == 0) {
      if (auto* buy = platform::Get::tryFind<TradeNewBuyLogic>()) buy->clickStock(innerCode);
    } else if (auto* sell = platform::Get::tryFind<TradeNewSellLogic>()) {
      sell->clickStock(innerCode);
    }
  }
  if (auto* splash = platform::Get::tryFind<SplashLogic>()) {
    // The chart needs the full stock record, so a code missing from this map reaches the form but
    // leaves the chart as it is.
    if (const std::shared_ptr<StockInfo>* stock = splash->state().stockListMaps.find(innerCode)) onStockClick(*stock);
  }
}

// Does nothing for a null stock, or for the stock already shown unless reload is set. A reload of
// the same stock repeats the requests but does not hand it to the forms.
void TradeLogic::onStockClick(const std::shared_ptr<StockInfo>& stock, bool reload) {
  if (!stock) return;
  const bool changed = !state_.stockInfo || state_.stockInfo->innerCode != stock->innerCode;
  if (!changed && !reload) return;
  MQSocketManager::getInstance().addRoutingKey({stock->innerCode});
  // The pointer is shared, not copied, so quotes merged into it later are also seen by others that
  // hold the same object, such as the map it was picked from.
  state_.stockInfo = stock;
  if (changed) handToForms(stock->innerCode);
  // Has to be known before the feed is reset below, which takes the number of decimals.
  state_.fixed = StockLogic::decimalOf(*stock);
  loader_.stockChanged();
  getStockTick();
  state_.feed.reset(stock->type, /*isIndex=*/false, state_.fixed);
  loader_.getTradeTime(*stock, [this] { update(); });
  // A new stock starts on tab 0, while a reload stays on the current tab. The call is needed even
  // when the tab is the same, because it requests the chart data.
  changeKChartType(reload ? state_.kChartSelectedType() : 0);
}

namespace {

// Hands the form whose controller is `Form` the stock, unless it holds it.
template <class Form>
void handTo(const QString& innerCode) {
  // A form whose controller is not registered is passed over.
  Form* form = platform::Get::tryFind<Form>();
  if (!form) return;
  const std::shared_ptr<StockInfo>& held = form->state().stockInfo;
  if (!held || held->innerCode != innerCode) form->clickStock(innerCode);
}

}  // namespace

void TradeLogic::handToForms(const QString& innerCode) {
  // Every form the screen hosts, not only the one in front, holds the stock
  // the chart shows: a client who reads one stock and switches mode or side
  // must not find another in the form. A form that holds it already keeps
  // what was entered.
  handTo<OptionEnquiryLogic>(innerCode);
  handTo<TradeNewBuyLogic>(innerCode);
  handTo<TradeNewSellLogic>(innerCode);
}

void TradeLogic::reload() {
  if (state_.stockInfo) onStockClick(state_.stockInfo, true);
}

void TradeLogic::changeKChartType(int tab) {
  state_.kChartSelectedType = tab;
  state_.feed.setTab(tab);
  loader_.tabChanged();
  // Without a stock the tab is only recorded; the data is requested once onStockClick() calls this
  // method again.
  if (state_.stockInfo && tab == 0) {
    loader_.getMinuteData(*state_.stockInfo, [this] { update(); });
  } else if (state_.stockInfo && tab >= 1 && tab <= kLastChartTab) {
    loader_.getKLineData(*state_.stockInfo, StockState::kLineTypeOf(tab, false), [this] { update(); });
  }
  update();
}

void TradeLogic::getStockTick() {
  // Needs a stock to be set; onStockClick() stores it before calling here.
  const StockInfo& stock = *state_.stockInfo;
  loader_.getStockTick(stock.innerCode, StockChartLoader::businTypeOf(stock.type),
                       [this](const RespStockTick& reply) { mergeSnapshot(reply); });
}

void TradeLogic::mergeSnapshot(const RespStockTick& reply) {
  // The ticks are written into the shown stock in place, and one update() after the loop covers
  // them all.
  for (const TickInfo& tick : reply.data) {
    StockQuoteMerge::mergeTick(*state_.stockInfo, tick);
    StockQuoteMerge::mergeTickDetail(*state_.stockInfo, tick);
  }
  update();
}

void TradeLogic::handleMarket(const HqMsg::YsHqInfo& quote) {
  StockInfo* stock = state_.stockInfo.get();
  // The pointer is null while no stock is chosen. A false result ends the method before the
  // pointer is dereferenced below.
  if (!StockQuoteMerge::mergeShownPush(stock, quote)) return;
  state_.feed.applyQuote(*stock);
  // Names the quote update instead of calling the plain update() that a change of stock or tab
  // uses.
  update({kQuoteUpdate});
}

void TradeLogic::onPageViewChange(const EventPageViewChange& event) {
  if (event.page != kTradePage) {
    state_.isActive = false;
    return;
  }
  if (event.isReTap) state_.focusNode.requestFocus();
  // Further events for this page stop here, so the subscription and the reload run once for each
  // arrival. A repeated tap has already taken the focus above.
  if (state_.isActive) return;
  state_.focusNode.requestFocus();
  state_.isActive = true;
  // A list that is already filled only needs its subscription; an empty one is requested instead.
  if (!optionalLogic_.state().stockAllListMaps.isEmpty()) {
    optionalLogic_.subscribe();
  } else {
    optionalLogic_.getOptionalList();
  }
  // Catches up on the pushes ignored while another page was open; it does nothing if no stock has
  // been chosen.
  reload();
}
