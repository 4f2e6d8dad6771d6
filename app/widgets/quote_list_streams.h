// What a quote list's controller (the market list, the watchlist) listens to
// while it lives: pushed quotes, page switches, the language and the
// market-data socket's reconnections, each handed to the controller's own
// handler. The subscriptions end with the context object, or at cancel().
#pragma once

#include <functional>

#include "utils/eventbus/event_bus.h"

class QObject;
struct EventPageViewChange;
namespace HqMsg {
class YsHqInfo;
}

class QuoteListStreams {
 public:
  struct Handlers {
    std::function<void(const HqMsg::YsHqInfo&)> quote;
    std::function<void(const EventPageViewChange&)> pageView;
    std::function<void()> language;
    // The page's quotes are to be subscribed again.
    std::function<void()> reconnected;
  };

  void listen(QObject* context, Handlers handlers);
  void cancel();

 private:
  Subscription market_;
  Subscription pageView_;
  Subscription language_;
  Subscription connected_;
};
