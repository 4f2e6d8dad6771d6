// The main bus and its events: quote pushes, the refreshes that follow
// trade-socket pushes, logout, page switching, keys, language, trade-screen
// and order-entry events, the financing "effect" record.
#pragma once

#include <memory>
#include <vector>

#include "utils/eventbus/event_bus.h"

class QKeyEvent;
class StockInfo;
namespace HqMsg {
class YsHqInfo;
}

// Created on first use, never closed.
EventBus& eventbus();

// Pushed quotes: the market-data socket fires all that one received chunk
// brought as one event (hqInfo the first, `more` the rest, in arrival
// order), so a burst costs each listener one call, not one per quote. All
// quote views share the socket's objects. Listeners visit the quotes with
// forEachQuote(), which is all an event of one quote (`more` empty) holds too.
struct EventMarket {
  std::shared_ptr<const HqMsg::YsHqInfo> hqInfo;
  std::vector<std::shared_ptr<const HqMsg::YsHqInfo>> more = {};

  template <class Visit>
  void forEachQuote(Visit&& visit) const {
    if (hqInfo) visit(*hqInfo);
    for (const std::shared_ptr<const HqMsg::YsHqInfo>& quote : more)
      if (quote) visit(*quote);
  }
};

// Lists to reload after trade-socket pushes.
struct EventPositionRefresh {};
struct EventOrderRefresh {};
struct EventAssetRefresh {};
struct EventPositionRefreshRate {};
// The application's exchange-rate table was filled or replaced: figures
// valued at its rates are computed again.
struct EventRateTableChanged {};
struct EventRQChange {};
struct EventMessageRefresh {};
// The main shell has reloaded its positions.
struct EventPositionRefreshOver {};

// The session ended on the server's side: back to the login screen's first step.
struct EventLoginOutRefresh {};

// The market-data socket (re)connected: quote views subscribe their quotes again.
struct EventMQConnected {};

// The main page view moved to `page`, or its page was chosen again (`isReTap`).
struct EventPageViewChange {
  double page = 0;
  bool isReTap = false;
};

// Asks the main shell to show main page `index` (0 markets, 1 watchlist,
// 2 stock, 3 trade, 4 me, 5 messages).
struct EventJumpPageView {
  int index = 0;
};

// A stock for the stock page. `stock` is the shared record itself, so quote
// updates made through it reach everyone holding it.
struct EventChooseStock {
  std::shared_ptr<StockInfo> stock;
  bool onlyWhenEmpty = false;
  bool isIndex = false;
};

// A hardware key event (down, repeat or up). The toolkit's event dies when its
// handler returns, long before delivery, so the bus carries a copy.
struct EventKeyBoard {
  std::shared_ptr<const QKeyEvent> event;

  static EventKeyBoard copyOf(const QKeyEvent& key);
};

struct EventLanguage {};
struct EventAlgorithmSwitch {};
struct EventAlgoListRefresh {};
struct EventTradeTypeRefresh {};

// Shows the orders of algorithmic order `algoId` on the trade screen.
struct EventSkipToOrderPage {
  int algoId = 0;
};

// The trade screen's list pager moved to `page`; `algoId` 0 means no
// algorithmic-order filter.
struct EventTradePageViewChange {
  double page = 0;
  int algoId = 0;
};

// Id of the financing record in effect.
struct EventFinanceEffect {
  int id = 0;
};
