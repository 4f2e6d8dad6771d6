// Whether a subscribed market trades now, from the trading hours the sandbox
// gives for each market (Shanghai/Shenzhen 09:30-11:30 and 13:00-15:00, Hong
// Kong 09:30-12:00 and 13:00-16:00, US 21:30-23:59 and 00:00-04:00, local
// time), at chosen moments; and, watching the market-data socket, the hours
// asked for as keys are subscribed, so a silent line is dropped at the first
// check.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QScopeGuard>

#include "pages/main/market_sessions.h"
#include "support/market_data_sandbox_fixture.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

class MarketSessionsTest : public market_testing::MarketDataSandboxTest<api_testing::ApiSandboxTest> {
 protected:
  // Wednesday 16 December 2026 at hh:mm local, or `day` days later.
  static qint64 at(int hh, int mm, int day = 0) {
    return QDateTime(QDate(2026, 12, 16).addDays(day), QTime(hh, mm)).toMSecsSinceEpoch();
  }
  QString firstOf(const StockMap& map) const { return map.begin()->second->innerCode; }
  QString marketOf(const QString& key) const { return (*splash_.state().stockListMaps.find(key))->marketNo; }
  int hoursAsked() {
    const Json last = lastRequest(QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"));
    return last.contains("count") ? last["count"].get<int>() : 0;
  }

  qint64 now_ = at(10, 0);
  MarketSessions sessions_{splash_.state(), [this] { return now_; }};
};

TEST_F(MarketSessionsTest, AnyMarketOfTheKeysInSessionOnAWeekdayCounts) {
  const QString index = QStringLiteral("000001_XSHG");
  const QString hk = firstOf(splash_.state().hkStockListMaps);
  const QString us = firstOf(splash_.state().usStockListMaps);
  // The first question asks each market's hours; until they are in, a
  // market counts as closed.
  EXPECT_FALSE(sessions_.anyInSession({index, hk, us}));
  ASSERT_TRUE(waitUntil([&] {
    return sessions_.knows(marketOf(index)) && sessions_.knows(marketOf(hk)) && sessions_.knows(marketOf(us));
  }));
  EXPECT_EQ(hoursAsked(), 3);

  struct Case {
    const char* when;
    qint64 at;
    QStringList keys;
    bool open;
  };
  const Case cases[] = {
      {"Shanghai morning", at(10, 0), {index}, true},
      {"Shanghai's session holds its first minute", at(9, 30), {index}, true},
      {"before the open", at(9, 29), {index}, false},
      {"Shanghai's lunch", at(12, 0), {index}, false},
      {"Shanghai's session holds its last minute", at(15, 0), {index}, true},
      {"after Shanghai's close", at(15, 1), {index}, false},
      {"Hong Kong still trades", at(15, 30), {index, hk}, true},
      {"Hong Kong trades while Shanghai lunches", at(11, 45), {index, hk}, true},
      {"both lunch", at(12, 30), {index, hk}, false},
      {"New York's evening", at(22, 0), {us}, true},
      {"New York after midnight", at(2, 0, 1), {us}, true},
      {"New York closed", at(5, 0, 1), {index, hk, us}, false},
      {"Saturday", at(10, 0, 3), {index, hk}, false},
      {"a key the stock list lacks", at(10, 0), {QStringLiteral("NOSUCH_XSHG")}, false},
      {"no keys", at(10, 0), {}, false},
  };
  for (const Case& c : cases) {
    now_ = c.at;
    EXPECT_EQ(sessions_.anyInSession(c.keys), c.open) << c.when;
  }
  EXPECT_EQ(hoursAsked(), 3) << "each market's hours are asked once";
}

TEST_F(MarketSessionsTest, AMarketWhoseHoursFailedCountsAsClosedAndIsAskedAgainLater) {
  const QString index = QStringLiteral("000001_XSHG");
  fault(QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"), Json{{"code", "1"}, {"msg", "失败"}});
  EXPECT_FALSE(sessions_.anyInSession({index}));
  ASSERT_TRUE(waitUntil([&] { return hoursAsked() == 1; }));
  ASSERT_TRUE(answered());
  // The failure left the market unknown; a question soon after waits for
  // the query in flight rather than asking again.
  now_ += 1000;
  EXPECT_FALSE(sessions_.anyInSession({index}));
  EXPECT_FALSE(sessions_.knows(marketOf(index)));
  EXPECT_EQ(hoursAsked(), 1);
  // A minute on, it asks again and the hours come in.
  now_ += 60000;
  EXPECT_FALSE(sessions_.anyInSession({index}));
  ASSERT_TRUE(waitUntil([&] { return sessions_.knows(marketOf(index)); }));
  EXPECT_EQ(hoursAsked(), 2);
  EXPECT_TRUE(sessions_.anyInSession({index}));
}

// Watching the market-data socket, the hours of a market are asked for as
// its keys are subscribed: at the connection (the index keys) and at a later
// subscription, before any silence check. So the first check already knows
// the market trades, and a line silent in session is dropped then, not two
// periods later.
TEST_F(MarketSessionsTest, WatchingTheSocketTheHoursAreAskedAtSubscriptionAndTheFirstCheckDropsASilentLine) {
  MQSocketManager& socket = MQSocketManager::getInstance();
  // The process's socket gets its gate and timing back, however the test ends.
  const auto restore = qScopeGuard([&] {
    sessions_.unwatch(socket);
    socket.setTiming({});
  });
  MQSocketManager::Timing timing;
  timing.silenceTimeoutMs = 3000;
  timing.reconnectPauseMs = 60000;  // the dropped line stays down while the test looks
  socket.setTiming(timing);
  sessions_.watch(socket);
  // The checks the socket makes, each with the answer it got.
  QList<bool> checks;
  socket.setSessionGate([&checks, gate = socket.sessionGate()](const QStringList& keys) {
    checks.append(gate(keys));
    return checks.last();
  });

  const QString index = QStringLiteral("000001_XSHG");
  const QString hk = firstOf(splash_.state().hkStockListMaps);
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  ASSERT_TRUE(waitUntil([&] { return sessions_.knows(marketOf(index)); }));
  socket.addRoutingKey({hk});
  ASSERT_TRUE(waitUntil([&] { return sessions_.knows(marketOf(hk)); }));
  EXPECT_TRUE(checks.isEmpty()) << "the hours came in before the first check";

  // The server goes quiet while Shanghai trades.
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/socket/stall"), Json{{"which", "market"}})
                  .json.value("ok", false));
  ASSERT_TRUE(waitUntil([&] { return socket.connectStatus() != ConnectStatusEnum::connect; }, 30000));
  ASSERT_FALSE(checks.isEmpty());
  EXPECT_FALSE(checks.contains(false)) << "a check found the market closed for want of its hours";

  sessions_.unwatch(socket);
  EXPECT_FALSE(socket.sessionGate());
}

}  // namespace
