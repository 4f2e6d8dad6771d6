// Whether any market of a set of quote keys is trading now: what the
// market-data socket asks to tell a dead line from a quiet market.
//
// A market's trading sessions are those the trading-hours query gives for
// its stocks (the sessions the stock page's head shows), asked once for the
// first of its stocks that a question or a subscription names and kept for
// the shell's life. Watching the socket, they are asked for as its keys are
// subscribed, so that its first silence check already knows them and a
// line that goes quiet while a market trades is dropped after one period.
// A moment is in session by the stock page's rule (a session holds both its
// ends), on a weekday; markets do not trade on Saturdays and Sundays. Until a
// market's hours are in, or when the query failed, the market counts as
// closed, and a question a minute or more after an unanswered query asks
// again: not knowing is never a reason to drop a connection. Keys the stock list lacks name no market.
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

#include "kline_chart/trade_sessions.h"

class MQSocketManager;
struct SplashState;

class MarketSessions : public QObject {
  Q_OBJECT
 public:
  // Milliseconds since the epoch.
  using Clock = std::function<qint64()>;

  // Looks the keys up in the start-up stock list of `caches`.
  explicit MarketSessions(const SplashState& caches, Clock now = {}, QObject* parent = nullptr);

  // Whether the market of any key is in a trading session now. Asks for the
  // hours of every market named whose hours are not in yet.
  bool anyInSession(const QStringList& keys);
  // Asks for the hours of every market named whose hours are not in yet.
  void learn(const QStringList& keys);

  // Becomes `socket`'s session gate (holding these sessions weakly: the
  // socket outlives the shell) and learns the markets of the keys it has
  // subscribed and of those it subscribes from now on.
  void watch(MQSocketManager& socket);
  // Lifts the gate and follows the socket's subscriptions no more.
  void unwatch(MQSocketManager& socket);

  // The hours of the market (its market number) are in.
  bool knows(const QString& marketNo) const { return sessions_.contains(marketNo); }

 private:
  void ask(const QString& marketNo, qint64 stockId, qint64 now);
  // Calls `visit` with the market number and stock id of the first key of
  // each market the keys name.
  void forEachMarket(const QStringList& keys, const std::function<void(const QString&, qint64)>& visit) const;

  // An unanswered query is asked again after this long (the HTTP deadline).
  static constexpr qint64 kAskAgainMs = 60000;

  const SplashState& caches_;
  Clock now_;
  QHash<QString, TradeSessions> sessions_;  // by market number
  QHash<QString, qint64> asked_;  // market number -> when its query went out
};
