/*
 * Turns bus events, clicks and pushed quotes into changes of one page state and tells the views to
 * redraw. Showing an instrument goes through onStockClick(), which sets the record, outdates
 * earlier replies, clears the tick list and the feed, and then asks for snapshot, membership,
 * hours and chart data. Replies come back through the loader, which fills the feed before the
 * views hear of it. A pushed quote is merged into the record first and then moves the chart from
 * that record. While the page is hidden a chosen instrument is only stored; showing the page loads
 * it.
 */
#include "pages/stock/stock_logic.h"

#include <QDateTime>

#include "pages/optional/optional_logic.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/market_api.h"
#include "services/bean/stock_quote_merge.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

constexpr int kStockPage = 2;

}  // namespace

// The loader keeps a reference to the feed inside state_, so state_ must stay declared before
// loader_.
StockLogic::StockLogic() : loader_(this, state_.feed) {}

StockLogic::~StockLogic() = default;

void StockLogic::onInit() {
  EventBus& bus = eventbus();
  streamMarket_ = bus.on<EventMarket>(this, [this](const EventMarket& event) {
    event.forEachQuote([this](const HqMsg::YsHqInfo& quote) { handleMarket(quote); });
  });
  streamChooseStock_ = bus.on<EventChooseStock>(this, [this](const EventChooseStock& event) {
    // An event meant to fill an empty page leaves an instrument already shown alone.
    if (event.onlyWhenEmpty && state_.stockInfo) return;
    state_.isIndex = event.isIndex;
    state_.stockInfo = event.stock;
    // Replies still under way belong to the record shown before.
    loader_.stockChanged();
    // On a hidden page the choice waits in the state; onPageViewChange() loads it.
    if (state_.isVisible) reload(event.isIndex);
  });
  streamPageView_ = bus.on<EventPageViewChange>(this, [this](const EventPageViewChange& e) { onPageViewChange(e); });
  streamLanguage_ = bus.on<EventLanguage>(this, [this](const EventLanguage&) { changeLanguage(); });
}

void StockLogic::onClose() {
  streamMarket_.cancel();
  streamChooseStock_.cancel();
  streamPageView_.cancel();
  streamLanguage_.cancel();
}

int StockLogic::decimalOf(const StockInfo& stock) {
  // Tested before the market, so an instrument of type 3 with stockType 6 gets 3 decimals, not 2.
  if (stock.stockType == 6) return 3;
  return stock.type == 3 ? 2 : 3;
}

void StockLogic::onStockClick(const std::shared_ptr<StockInfo>& stock, bool reload, bool isIndex) {
  if (!stock) return;
  if (state_.stockInfo && state_.stockInfo->innerCode == stock->innerCode && !reload) return;
  state_.isIndex = isIndex;
  state_.kChartType = isIndex ? StockState::indexTitles() : StockState::stockTitles();
  MQSocketManager::getInstance().addRoutingKey({stock->innerCode});
  state_.stockInfo = stock;
  initDelay();
  state_.decimal = decimalOf(*stock);
  // Must come before the requests below: they copy the counters as they are sent, and a later
  // count would drop their replies.
  loader_.stockChanged();

  state_.detailList.clear();
  // Tells the views that the list started over, so that they load it again instead of counting
  // added rows.
  ++state_.detailsEmptied;
  emit detailsChanged();
  getStockTick(stock->innerCode);
  isStockOptional();

  // Forgets the former hours and replies, so it runs before the new ones are requested.
  state_.feed.reset(stock->type, isIndex, state_.decimal);
  getTradeTime();
  changeKChartType(reload ? state_.kChartSelectedType() : 0);
}

void StockLogic::reload(bool isIndex) {
  if (state_.stockInfo) onStockClick(state_.stockInfo, true, isIndex);
}

void StockLogic::changeKChartType(int tab) {
  state_.kChartSelectedType = tab;
  state_.feed.setTab(tab);
  // Drops chart replies of the tab left; the request below then carries the new count.
  loader_.tabChanged();
  if (tab == 0) {
    getMinuteData();
  } else if (tab >= 1 && tab <= 6) {
    getKLineData(StockState::kLineTypeOf(tab, state_.isIndex));
  }
  // Shows the new tab at once; the views are told again when its data arrives.
  update();
}

void StockLogic::getKLineData(int klineType) {
  if (state_.stockInfo) loader_.getKLineData(*state_.stockInfo, klineType, [this] { update(); });
}

void StockLogic::getMinuteData() {
  if (state_.stockInfo) loader_.getMinuteData(*state_.stockInfo, [this] { update(); });
}

void StockLogic::getTradeTime() {
  if (!state_.stockInfo) return;
  loader_.getTradeTime(*state_.stockInfo, [this] {
    // Worked out from the clock at the moment the hours arrive; pushed quotes do not renew it.
    state_.changci = KxDataUtil::getChangci(state_.feed.sessions(), QDateTime::currentMSecsSinceEpoch());
    update();
  });
}

void StockLogic::isStockOptional() {
  if (!state_.stockInfo) return;
  ReqIsOptional req;
  req.id = QString::number(state_.stockInfo->id);
  const quint64 ticket = loader_.stockTicket();
  MarketApi::isStockOptional(this, req, [this, ticket](const BaseResponse& reply) {
    // An answer that is not a boolean leaves the toggle as it was.
    if (!loader_.stillShown(ticket) || !reply.data.is_boolean()) return;
    state_.isOptionalBtn.isSelected = reply.data.get<bool>();
    update();
  });
}

void StockLogic::getStockTick(const QString& innerCode) {
  loader_.getStockTick(innerCode + QLatin1Char(','),
                       StockChartLoader::businTypeOf(state_.stockInfo ? state_.stockInfo->type : 0),
                       [this](const RespStockTick& reply) { mergeSnapshot(reply); });
}

void StockLogic::mergeSnapshot(const RespStockTick& reply) {
  for (const TickInfo& tick : reply.data) {
    if (!state_.stockInfo) break;
    StockQuoteMerge::mergeTick(*state_.stockInfo, tick);
    StockQuoteMerge::mergeTickDetail(*state_.stockInfo, tick);
  }
  update();
}

void StockLogic::initDelay() {
  // Without a stored setting the quotes count as delayed; markets 101 and 102 show no tag even
  // then.
  const bool delayed = SharedPrefs::getBool(PrefKeys::isDelayMarket, true);
  const QString market = state_.stockInfo ? state_.stockInfo->marketNo : QString();
  state_.showDelay = state_.stockInfo && delayed && market != QLatin1String("101") && market != QLatin1String("102");
}

void StockLogic::handleMarket(const HqMsg::YsHqInfo& quote) {
  StockInfo* stock = state_.stockInfo.get();
  // `stock` may be null here; it is used below only after the merge has answered true.
  if (!StockQuoteMerge::mergeShownPush(stock, quote)) return;
  if (quote.qlastqty() > 0) {
    state_.detailList.prepend(StockDetailInfo{stock->updateTime, quote.qlastqty(), quote.qlastprice()});
    // Counts rows added, not rows held: at kMaxDetailRows the list keeps its length when a row
    // enters and the oldest leaves, yet the count still rises by 1, which tells the views that a
    // row is new.
    ++state_.detailsPrepended;
    if (state_.detailList.size() > StockState::kMaxDetailRows) state_.detailList.removeLast();
    emit detailsChanged();
  }
  // Comes after the merge, because the feed reads price, quantity and time from the record.
  const auto effect = state_.feed.applyQuote(*stock);
  if (effect == StockChartFeed::QuoteEffect::NewDay) {
    // The intraday tab is loaded afresh. This already updates everything, so the quote update
    // below is skipped.
    changeKChartType(0);
    return;
  }
  update({kQuoteUpdate});
}

void StockLogic::onPageViewChange(const EventPageViewChange& event) {
  if (static_cast<int>(event.page) != kStockPage) {
    state_.isVisible = false;
    return;
  }
  if (state_.isVisible) return;
  state_.isVisible = true;
  // The compact watchlist on the left shows the watchlist's rows: load them
  // when none came yet (the page may be the first one shown after sign-in),
  // else make the watchlist the page subscription again.
  if (auto* optional = platform::Get::tryFind<OptionalLogic>()) {
    if (optional->state().stockAllListMaps.isEmpty()) {
      optional->getOptionalList();
    } else {
      optional->subscribe();
    }
  }
  // Loads again on each return to the page, which also picks up an instrument chosen while it was
  // hidden.
  reload(state_.isIndex);
}

void StockLogic::changeLanguage() {
  state_.kChartType = state_.isIndex ? StockState::indexTitles() : StockState::stockTitles();
  state_.retitleToggles();
  update();
}

void StockLogic::showOptionalListBtnClick() {
  state_.showOptionalListBtn.isSelected = !state_.showOptionalListBtn.isSelected;
  state_.retitleToggles();
  update();
}

void StockLogic::showStockDetailBtnClick() {
  state_.showStockDetailBtn.isSelected = !state_.showStockDetailBtn.isSelected;
  state_.retitleToggles();
  update();
}

void StockLogic::fullScreenBtnClick() {
  const bool full = !state_.fullScreenBtn.isSelected;
  // Full screen hides both side panels; leaving it shows both, whatever they were before.
  state_.fullScreenBtn.isSelected = full;
  state_.showOptionalListBtn.isSelected = !full;
  state_.showStockDetailBtn.isSelected = !full;
  state_.retitleToggles();
  update();
}

void StockLogic::isOptionalBtnClick() {
  if (!state_.stockInfo) return;
  // The toggle is not flipped here; it turns in the callback of the request sent.
  if (state_.isOptionalBtn.isSelected) {
    deleteStockOptional();
  } else {
    addStockOptional();
  }
}

void StockLogic::addStockOptional() {
  if (!state_.stockInfo) return;
  ReqAddOptional req;
  req.id = QString::number(state_.stockInfo->id);
  MarketApi::addStockOptional(this, req, [this](const BaseResponse&) {
    platform::Toaster::toast(translate(QStringLiteral("添加自选成功")));
    state_.isOptionalBtn.isSelected = true;
    emit optionalChanged();
    update();
  });
}

void StockLogic::deleteStockOptional() {
  if (!state_.stockInfo) return;
  ReqDeleteOptional req;
  req.id = QString::number(state_.stockInfo->id);
  MarketApi::deleteStockOptional(this, req, [this](const BaseResponse&) {
    platform::Toaster::toast(translate(QStringLiteral("删除自选成功")));
    state_.isOptionalBtn.isSelected = false;
    emit optionalChanged();
    update();
  });
}
