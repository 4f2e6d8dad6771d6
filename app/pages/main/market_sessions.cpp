/*
 * Answers from the trading hours held per market, without waiting for the network. A market not
 * yet held is queried in the background, so the question that triggers the query still counts it
 * as closed and a later one sees the reply. The socket's gate and its subscription signal both
 * reach ask(), which limits repeated queries.
 */
#include "pages/main/market_sessions.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>

#include "kline_chart/kx_chart_data_util.h"
#include "pages/splash/splash_state.h"
#include "services/api/market_api.h"
#include "services/bean/req_optional.h"
#include "utils/socket/mq_socket_manager.h"

MarketSessions::MarketSessions(const SplashState& caches, Clock now, QObject* parent)
    : QObject(parent), caches_(caches), now_(now ? std::move(now) : Clock(&QDateTime::currentMSecsSinceEpoch)) {}

bool MarketSessions::anyInSession(const QStringList& keys) {
  const qint64 now = now_();
  const bool tradingDay = QDateTime::fromMSecsSinceEpoch(now).date().dayOfWeek() <= 5;
  bool open = false;
  // Goes on through the markets even once one is open, so that unknown ones among the rest are
  // still queried.
  forEachMarket(keys, [&](const QString& market, qint64 stockId) {
    const auto known = sessions_.constFind(market);
    if (known == sessions_.constEnd()) {
      ask(market, stockId, now);
    } else if (tradingDay && !KxDataUtil::isTimeOut(*known, now)) {
      open = true;
    }
  });
  return open;
}

void MarketSessions::learn(const QStringList& keys) {
  const qint64 now = now_();
  forEachMarket(keys, [&](const QString& market, qint64 stockId) {
    if (!sessions_.contains(market)) ask(market, stockId, now);
  });
}

void MarketSessions::forEachMarket(const QStringList& keys,
                                   const std::function<void(const QString&, qint64)>& visit) const {
  // Keys A and B of one market and C of another give two visits, with the ids of A and C.
  QSet<QString> seen;
  for (const QString& key : keys) {
    const std::shared_ptr<StockInfo>* stock = caches_.stockListMaps.find(key);
    if (!stock || !*stock) continue;
    const QString& market = (*stock)->marketNo;
    if (seen.contains(market)) continue;
    seen.insert(market);
    visit(market, (*stock)->id);
  }
}

void MarketSessions::watch(MQSocketManager& socket) {
  socket.setSessionGate([sessions = QPointer<MarketSessions>(this)](const QStringList& keys) {
    return sessions && sessions->anyInSession(keys);
  });
  // Unique, so that watching the same socket twice does not run learn() twice per signal.
  connect(&socket, &MQSocketManager::subscribed, this, &MarketSessions::learn, Qt::UniqueConnection);
  learn(socket.subscribedKeys());
}

void MarketSessions::unwatch(MQSocketManager& socket) {
  socket.setSessionGate({});
  QObject::disconnect(&socket, &MQSocketManager::subscribed, this, &MarketSessions::learn);
}

void MarketSessions::ask(const QString& marketNo, qint64 stockId, qint64 now) {
  const auto asked = asked_.constFind(marketNo);
  // The time is noted before any reply, so repeated questions do not pile up queries: one sent at
  // 0 ms blocks another at 59999 and lets it through at 60000.
  if (asked != asked_.constEnd() && now - *asked < kAskAgainMs) return;
  asked_.insert(marketNo, now);
  ReqTradeTime req;
  req.id = QString::number(stockId);
  // A failed query answers nothing: the market stays unknown until a later
  // question asks again.
  MarketApi::getTradeTime(this, req, [this, marketNo](const BaseResponse& reply) {
    // Other replies store nothing; reading them as a string would throw.
    if (!reply.data.is_string()) return;
    sessions_.insert(marketNo, TradeSessions::parse(QString::fromStdString(reply.data.get<std::string>())));
  });
}
