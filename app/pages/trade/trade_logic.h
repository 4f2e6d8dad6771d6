// The trade screen's controller: the list tabs it offers (from the user's
// securities-lending and algorithmic-trading flags), stock mode and options
// mode, the routing of a stock picked anywhere on the screen to the open
// order form or the enquiry form, the shown stock with its live quote, and
// the mini chart fed from the market-data queries and the pushed quotes.
//
// The shown stock is the screen's one stock: the buy, sell and enquiry forms
// take every stock it shows, so the chart never shows one stock while a form
// holds another.
//
// Replies are tied to the choice that asked: a snapshot or trading-hours
// reply is used only while its stock is still shown, a K-line or intraday
// reply only while its stock and chart tab are, so a late reply never draws
// on the stock shown since.
//
// Registered by the trade screen's view; the list tabs, forms and option
// pages hand it picks through TradeScreenPick.
#pragma once

#include <QString>
#include <memory>

#include "pages/stock/stock_chart_loader.h"
#include "pages/trade/trade_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class OptionalLogic;
struct EventPageViewChange;
struct RespStockTick;
namespace HqMsg {
class YsHqInfo;
}

class TradeLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The update identifier of a pushed quote merged into the shown stock: its
  // head and chart, which views redraw at most once per frame.
  static inline const QString kQuoteUpdate = QStringLiteral("quote");

  // How long an algorithmic-order id outlives the list pager's next move.
  static constexpr int kAlgoIdLifeMs = 1000;

  // Looks the watchlist's controller up: it must be registered first.
  TradeLogic();
  ~TradeLogic() override;

  TradeState& state() { return state_; }
  const TradeState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  // Tests shorten the id's life.
  void setAlgoIdLife(int ms) { algoIdLifeMs_ = ms; }

  // Reads the user row and sets the list tabs and option pages anew.
  void configureRQType();
  void changeListType(int index);
  void changeTopType(int index);
  void changeOptionListType(int index);
  void changeOptionExpandOrder();
  void changeTradeTypeList();

  // A stock picked on the screen: to the enquiry form (options mode) or the
  // order form of the side shown (stock mode), and shown on the screen when
  // the stock cache has it.
  // The lists, forms and option tabs reach it through TradeScreenPick.
  void clickOptionList(const QString& innerCode);
  // Shows `stock`; the shown stock again only with `reload`, which also keeps
  // the chart tab (else the intraday tab). A stock shown anew becomes the
  // stock of every form the screen hosts (buy, sell, enquiry) that holds
  // another or none, so what the chart shows is what a form orders.
  void onStockClick(const std::shared_ptr<StockInfo>& stock, bool reload = false);
  void reload();
  // Selects chart tab `tab` (0 intraday, 1 to 6 K-line) and loads its data.
  void changeKChartType(int tab);

  void handleMarket(const HqMsg::YsHqInfo& quote);
  void onPageViewChange(const EventPageViewChange& event);

 private:
  void handToForms(const QString& innerCode);
  void getStockTick();
  void mergeSnapshot(const RespStockTick& reply);
  void onListPageChanged(int page);

  TradeState state_;
  OptionalLogic& optionalLogic_;
  Subscription streamMarket_;
  Subscription streamPageView_;
  Subscription streamSkipToOrderView_;
  Subscription streamAlgorithmSwitch_;
  StockChartLoader loader_;
  int algoIdLifeMs_ = kAlgoIdLifeMs;
};
