#include "widgets/quote_list_streams.h"

#include "utils/eventbus/eventbus_util.h"

void QuoteListStreams::listen(QObject* context, Handlers handlers) {
  EventBus& bus = eventbus();
  market_ = bus.on<EventMarket>(context, [quote = std::move(handlers.quote)](const EventMarket& event) {
    event.forEachQuote(quote);
  });
  pageView_ = bus.on<EventPageViewChange>(context, std::move(handlers.pageView));
  language_ = bus.on<EventLanguage>(context, [language = std::move(handlers.language)](const EventLanguage&) {
    language();
  });
  // A new connection re-binds the page's keys, but keys asked for while the
  // socket was down were never kept.
  connected_ = bus.on<EventMQConnected>(context, [reconnected = std::move(handlers.reconnected)](
                                                     const EventMQConnected&) { reconnected(); });
}

void QuoteListStreams::cancel() {
  market_.cancel();
  pageView_.cancel();
  language_.cancel();
  connected_.cancel();
}
