// The market list against the sandbox's real servers: the quote snapshots
// it asks for and the codes it subscribes on the market-data socket, as the
// sandbox received them, for the start, the scroll steps and the markets;
// pushed quotes reaching only the window's rows; a late snapshot reply
// dropped once the window has moved on.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "pages/market/market_logic.h"
#include "platform/debounce.h"
#include "platform/get.h"
#include "support/market_data_sandbox_fixture.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

class MarketSandboxTest : public market_testing::MarketDataSandboxTest<api_testing::ApiSandboxTest> {
 protected:
  void TearDown() override {
    platform::Get::remove<MarketLogic>();
    MarketDataSandboxTest::TearDown();
  }

  MarketLogic& startList() { return platform::Get::put<MarketLogic>(std::make_unique<MarketLogic>(splash_.state())); }

  // The inner codes of rows [from, to) of `map`.
  static QStringList codesOf(const StockMap& map, int from, int to) {
    QStringList codes;
    for (int row = from; row < to; ++row) codes.append((map.begin() + row)->first);
    return codes;
  }
};

TEST_F(MarketSandboxTest, TheStartAndEachScrollStepAskAndSubscribeTheirWindow) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  MarketLogic& logic = startList();
  const StockMap& rows = splash_.state().hsStockListMaps;

  const QString start = contractOf(codesOf(rows, 0, 40));
  ASSERT_TRUE(waitUntil([&] { return lastContract() == start; }, 10000)) << lastContract().toStdString();
  EXPECT_EQ(lastBusinType(), QStringLiteral("2"));
  EXPECT_EQ(lastTickQuery().queryItemValue(QStringLiteral("isDelay")), QStringLiteral("1"));
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys() == codesOf(rows, 0, 40); }, 10000));

  // Twenty rows down the window stays; one more and it follows.
  const int unsubscribed = unsubscribes();
  logic.onListScrolled(20);
  testing_support::spin(MarketState::kScrollPauseMs + 300);
  EXPECT_EQ(lastContract(), start);
  EXPECT_EQ(unsubscribes(), unsubscribed);
  EXPECT_EQ(logic.state().firstIndex, 0);

  logic.onListScrolled(21);
  const QString moved = contractOf(codesOf(rows, 1, 61));
  ASSERT_TRUE(waitUntil([&] { return lastContract() == moved; }, 10000));
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys() == codesOf(rows, 1, 61); }, 10000));
  EXPECT_EQ(unsubscribes(), unsubscribed + 1);
  EXPECT_EQ(logic.window(), std::make_pair(1, 61));

  // Scrolling on resets the pause: only the last position counts.
  logic.onListScrolled(80);
  testing_support::spin(MarketState::kScrollPauseMs / 2);
  logic.onListScrolled(100);
  const QString far = contractOf(codesOf(rows, 80, 140));
  ASSERT_TRUE(waitUntil([&] { return lastContract() == far; }, 10000));
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys() == codesOf(rows, 80, 140); }, 10000));
  EXPECT_EQ(unsubscribes(), unsubscribed + 2);
}

TEST_F(MarketSandboxTest, EachMarketAsksWithItsBusinessTypeForItsOwnRows) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  MarketLogic& logic = startList();
  const SplashState& s = splash_.state();
  ASSERT_TRUE(waitUntil([&] { return lastBusinType() == QStringLiteral("2"); }, 10000));

  struct Case {
    int button;
    int entry;  // -1: a button without sub-markets
    const StockMap* rows;
    const char* businType;
  };
  const Case cases[] = {{1, -1, &s.hkStockListMaps, "5"},  {0, 1, &s.hStockListMaps, "2"},
                        {2, 0, &s.usStockListMaps, "6"},   {2, 1, &s.mStockListMaps, "6"},
                        {2, 2, &s.nyStockListMaps, "6"},   {2, 3, &s.naStockListMaps, "6"},
                        {0, 2, &s.sStockListMaps, "2"},    {0, 0, &s.hsStockListMaps, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.businType);
    if (c.entry < 0) logic.onChooseMarketDroDown(c.button);
    else logic.onChooseSubMarket(c.button, c.entry);
    const int n = std::min<int>(40, int(c.rows->size()));
    ASSERT_GT(n, 0);
    const QString expected = contractOf(codesOf(*c.rows, 0, n));
    ASSERT_TRUE(waitUntil([&] { return lastContract() == expected; }, 10000));
    EXPECT_EQ(lastBusinType(), QString::fromLatin1(c.businType));
    ASSERT_TRUE(waitUntil([&] { return subscribedKeys() == codesOf(*c.rows, 0, n); }, 10000));
    EXPECT_EQ(logic.state().listCount(), c.rows->size());
  }
}

TEST_F(MarketSandboxTest, PushedQuotesMoveOnlyTheWindowsRows) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  MarketLogic& logic = startList();
  const StockMap& rows = splash_.state().hsStockListMaps;
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys().size() == 40; }, 10000));
  // A key of a row outside the window, subscribed by someone else.
  const QString outside = codesOf(rows, 150, 151).first();
  MQSocketManager::getInstance().addPositionRoutingKey({outside});
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys().contains(outside); }, 10000));

  QSignalSpy changed(&logic, &MarketLogic::rowChanged);
  http_.post(base(), QStringLiteral("__sandbox/socket/quote-rate"), Json{{"ms", 50}});
  ASSERT_TRUE(waitUntil([&] { return changed.size() > 200; }, 20000));
  QSet<int> moved;
  for (const QList<QVariant>& args : changed) moved.insert(args.at(0).toInt());
  for (int row : moved) EXPECT_LT(row, 40) << row;
  EXPECT_GT(moved.size(), 20);
  const StockInfo& pushed = *(rows.begin() + 5)->second;
  EXPECT_FALSE(pushed.updateTime.isEmpty());
  EXPECT_GT(pushed.lastPrice.toDouble(), 0);
  EXPECT_TRUE((rows.begin() + 150)->second->updateTime.isEmpty());

  // Another page shown: pushes change nothing.
  logic.onPageViewChange(EventPageViewChange{2, false});
  testing_support::spin(100);
  changed.clear();
  testing_support::spin(400);
  EXPECT_EQ(changed.size(), 0);
}

// The server drops the market-data connection while the list shows rows far
// down: the new connection carries the window on screen again, not the
// window of the first rows.
TEST_F(MarketSandboxTest, AfterAReconnectTheRowsOnScreenAreSubscribedAgain) {
  MQSocketManager& socket = MQSocketManager::getInstance();
  MQSocketManager::Timing timing = socket.timing();
  timing.reconnectPauseMs = 100;
  socket.setTiming(timing);
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  MarketLogic& logic = startList();
  const StockMap& rows = splash_.state().hsStockListMaps;
  ASSERT_GE(rows.size(), 140);
  logic.onListScrolled(100);
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys() == codesOf(rows, 80, 140); }, 10000))
      << subscribedKeys().join(',').toStdString() << " window " << logic.window().first << "-" << logic.window().second
      << " first " << logic.state().firstIndex << " visible " << logic.state().isVisible;

  QSignalSpy changed(&logic, &MarketLogic::rowChanged);
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/socket/drop"), Json{{"which", "market"}}).json["ok"].get<bool>());
  ASSERT_TRUE(waitUntil([&] { return socket.connectStatus() == ConnectStatusEnum::close; }, 10000));
  ASSERT_TRUE(waitUntil([&] { return socket.connectStatus() == ConnectStatusEnum::connect; }, 10000));
  // The new connection binds every key (one unsubscribe frame, then the
  // subscriptions), and the list, told the line is back, replaces its window
  // (a second unsubscribe frame, then its keys): once both are in, the
  // window on screen is what the server holds.
  EXPECT_TRUE(waitUntil([&] { return unsubscribes() >= 2 && subscribedKeys() == codesOf(rows, 80, 140); }, 20000))
      << subscribedKeys().join(',').toStdString();
  EXPECT_EQ(logic.window(), std::make_pair(80, 140));

  // Quotes flow to the rows on screen.
  http_.post(base(), QStringLiteral("__sandbox/socket/quote-rate"), Json{{"ms", 50}});
  ASSERT_TRUE(waitUntil([&] { return changed.size() > 20; }, 20000));
  for (const QList<QVariant>& args : changed) {
    EXPECT_GE(args.at(0).toInt(), 80);
    EXPECT_LT(args.at(0).toInt(), 140);
  }
  socket.setTiming({});
}

TEST_F(MarketSandboxTest, ALateSnapshotOfAnEarlierWindowIsDropped) {
  MarketLogic& logic = startList();
  const StockMap& rows = splash_.state().hsStockListMaps;
  ASSERT_TRUE(waitUntil([&] { return !lastContract().isEmpty(); }, 10000));
  testing_support::spin(300);

  // The next snapshot (rows 0 to 39 again, after a market round trip) is
  // held back; the window then moves to rows 1 to 60, whose reply comes at once.
  fault(QStringLiteral("HqQueryApi/GetTick"), Json{{"delayMs", 1500}});
  logic.getStockMarketInit(0);
  QSignalSpy changed(&logic, &MarketLogic::rowChanged);
  logic.onListScrolled(21);
  ASSERT_TRUE(waitUntil([&] { return lastContract() == contractOf(codesOf(rows, 1, 61)); }, 10000));
  ASSERT_TRUE(waitUntil([&] { return changed.size() > 0; }, 10000));
  testing_support::spin(200);
  const qsizetype fresh = changed.size();
  // The held reply (rows 0 to 39, of which 1 to 39 are still in the
  // window) arrives and is not drawn.
  testing_support::spin(1800);
  EXPECT_EQ(changed.size(), fresh);
}

TEST_F(MarketSandboxTest, AFailedSnapshotShowsItsMessageAndKeepsTheRows) {
  fault(QStringLiteral("HqQueryApi/GetTick"), Json{{"code", 7}, {"msg", "行情服务繁忙"}});
  QSignalSpy toasts(overlay_, &platform::Overlay::toastShown);
  MarketLogic& logic = startList();
  ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }, 10000));
  EXPECT_EQ(toasts.first().first().toString(), QStringLiteral("行情服务繁忙"));
  EXPECT_EQ(logic.state().row(0)->updateTime, QString());
}

TEST_F(MarketSandboxTest, AMarketWithoutRowsAsksForNothingAndShowsNoRefusal) {
  SplashLogic nothingListed;
  QSignalSpy toasts(overlay_, &platform::Overlay::toastShown);
  platform::Get::put<MarketLogic>(std::make_unique<MarketLogic>(nothingListed.state()));
  // A request would be asked at once and answered by the local sandbox well within this.
  QTest::qWait(500);
  EXPECT_TRUE(toasts.isEmpty());
  EXPECT_FALSE(lastRequest(QStringLiteral("HqQueryApi/GetTick")).contains("query")) << "no snapshot asked";
}

}  // namespace
