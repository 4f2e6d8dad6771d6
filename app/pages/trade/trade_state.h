// The trade screen's state: which list tabs and option tabs it offers, the
// mode and tab shown, the stock shown with its chart feed, and the id of an
// algorithmic order whose child orders the orders tab is to show.
//
// Tab titles are translation keys, translated when drawn. The list and option
// pages are named by kind; the view builds fresh pages whenever they are
// configured again (their version moves).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "pages/stock/stock_chart_feed.h"
#include "platform/focus_node.h"
#include "platform/page_controller.h"
#include "platform/rx.h"
#include "services/bean/stock_info.h"

struct OptionalState;

struct TradeState {
  enum class ListPage { Positions, Orders, Algorithms, History, LendingPool };
  enum class OptionPage { Positions, Enquiries, Orders, History };

  // The orders tab is always the second list tab.
  static constexpr int kOrdersTab = 1;

  explicit TradeState(OptionalState* optionalState);

  // The key of a list tab's title.
  static QString titleOf(ListPage page);
  // The chart tabs, as keys: intraday, then six K-line periods.
  static const QStringList& chartTabs();
  // The option tabs' title keys, in page order.
  static const QStringList& optionTitles();
  static const QList<OptionPage>& optionPageKinds();

  // The watchlist's state, which tells whether the watchlist is loaded.
  OptionalState* optionalState;
  // The trade screen is the main page shown: quotes are taken only then.
  bool isActive = false;
  // The shared record of the stock cache.
  std::shared_ptr<StockInfo> stockInfo;
  int fixed = 2;

  QStringList listTitles;
  QList<ListPage> listPages;
  platform::Rx<int> listSelectedType{0};
  platform::PageController pageController{0};

  platform::Rx<int> kChartSelectedType{0};
  // The mini chart: trade sessions, replies and both inputs.
  StockChartFeed feed{StockChartFeed::Behaviour{.labelsFollowTab = false, .reloadOnNewDay = false}};

  // 0 stock mode, 1 options mode.
  int topType = 0;
  platform::PageController topPageController{0};
  // Stock mode: the order-entry box and the chart are hidden.
  platform::Rx<bool> tradeBoxHidden{false};
  // The algorithmic order whose child orders the orders tab shows; 0 none.
  int algoId = 0;

  platform::FocusNode focusNode;

  platform::PageController optionPageController{0};
  // Options mode: the enquiry box and the chart are hidden.
  bool optionExpanded = false;
  platform::Rx<int> optionSelectedType{0};

  // Move each time the list pages, or the option pages, are configured anew.
  int listPagesVersion = 0;
  int optionPagesVersion = 0;
};
