// The market-data socket against a real loopback server: the key lists and
// their frames, the pushes, and what happens when connections end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "socket_test_support.h"
#include "support/fresh_channels.h"
#include "utils/common/server_endpoints.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

// The quotes of a market event, in order.
QList<std::shared_ptr<const HqMsg::YsHqInfo>> quotesOf(const EventMarket& event) {
  QList<std::shared_ptr<const HqMsg::YsHqInfo>> quotes;
  if (event.hqInfo) quotes.append(event.hqInfo);
  for (const std::shared_ptr<const HqMsg::YsHqInfo>& quote : event.more) quotes.append(quote);
  return quotes;
}

using socket_test::Capture;
using socket_test::FakeServer;
using socket_test::keysOf;
using testing_support::spin;
using testing_support::waitUntil;

const QStringList kIndexKeys{"000001_XSHG", "399001_XSHE", "000300_XSHG"};

MQSocketManager& mq() { return MQSocketManager::getInstance(); }

struct Frame {
  QStringList keys;
  int control;
  int realtime;
  bool operator==(const Frame&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Frame& f) {
  return os << "{" << f.keys.join(',').toStdString() << " control " << f.control << " realtime " << f.realtime
            << "}";
}

class MQSocketManagerTest : public ::testing::Test {
 protected:
  testing_support::FreshChannels channels_;  // first in, last out

  void SetUp() override {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-mq-test-%1").arg(QCoreApplication::applicationPid()));
    SharedPrefs::set(PrefKeys::isDelayMarket, false);
    ServerEndpoints::current().marketSocketHost = QStringLiteral("127.0.0.1");
    ServerEndpoints::current().marketSocketPort = server_.port();
    // The default pause: tests that watch a drop come back shorten it.
    mq().setTiming({});
  }

  static void setPause(int ms) {
    MQSocketManager::Timing timing;
    timing.reconnectPauseMs = ms;
    mq().setTiming(timing);
  }

  // The frames connection `index` received, decoded.
  QList<Frame> frames(int index = 0) const {
    QList<Frame> list;
    for (const auto& request : server_.subscriptions(index)) list.append({keysOf(request), request.control(), request.realtime()});
    return list;
  }
  // Waits for `count` frames in all on connection `index` and answers those after `from`.
  QList<Frame> framesAfter(int from, int count, int index = 0) {
    EXPECT_TRUE(server_.waitForSubscriptions(index, from + count));
    spin(50);  // nothing further may follow
    return frames(index).mid(from);
  }

  // Connects and waits for the first bind (unsubscribe and index subscribe).
  void connectAndBind() {
    mq().connect();
    ASSERT_TRUE(server_.waitForConnections(1));
    ASSERT_TRUE(server_.waitForSubscriptions(0, 2));
    ASSERT_EQ(mq().connectStatus(), ConnectStatusEnum::connect);
  }

  testing_support::TempRoots roots_;
  FakeServer server_;
};

TEST_F(MQSocketManagerTest, TheFirstConnectionUnsubscribesThenSubscribesTheThreeIndexes) {
  EXPECT_EQ(mq().connectStatus(), ConnectStatusEnum::close);
  EXPECT_EQ(mq().indexKeys(), kIndexKeys);
  EXPECT_TRUE(mq().homeKeys().isEmpty());
  EXPECT_TRUE(mq().positionKeys().isEmpty());
  QObject context;
  int connected = 0;
  auto sub = eventbus().on<EventMQConnected>(&context, [&](const EventMQConnected&) { ++connected; });
  connectAndBind();
  EXPECT_EQ(framesAfter(0, 2), (QList<Frame>{{kIndexKeys, 0, 1}, {kIndexKeys, 1, 1}}));
  // Bytes 0-3 zero, 4-7 the body length.
  const QByteArray raw = server_.received(0);
  EXPECT_EQ(raw.left(4), QByteArray(4, '\0'));
  EXPECT_EQ(ByteUtils::marketBodyLength(raw.constData()) + 8, raw.size() / 2);  // two frames of one size
  ASSERT_TRUE(waitUntil([&] { return connected == 1; }));
}

TEST_F(MQSocketManagerTest, AddingPageKeysSubscribesOnlyTheNewOnes) {
  connectAndBind();
  mq().addRoutingKey({"A", "B", "A"});
  EXPECT_EQ(mq().homeKeys(), (QStringList{"A", "B"}));
  mq().addRoutingKey({"B", "C"});
  EXPECT_EQ(mq().homeKeys(), (QStringList{"A", "B", "C"}));
  mq().addRoutingKey({"C"});  // nothing new: no frame
  mq().addPositionRoutingKey({"P", "A"});
  EXPECT_EQ(mq().positionKeys(), (QStringList{"P", "A"}));
  EXPECT_EQ(framesAfter(2, 3), (QList<Frame>{{{"A", "B"}, 1, 1}, {{"C"}, 1, 1}, {{"P", "A"}, 1, 1}}));
}

// Removing one list's keys spares what another list still needs.
struct DeleteCase {
  const char* name;
  QStringList home;
  QStringList positions;
  bool removePositions;  // else the page keys
  QList<QStringList> unsubscribed;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class MQDeleteTest : public MQSocketManagerTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(MQDeleteTest, RemovingKeysSparesThoseStillNeeded) {
  const DeleteCase& c = GetParam();
  connectAndBind();
  if (!c.home.isEmpty()) mq().addRoutingKey(c.home);
  if (!c.positions.isEmpty()) mq().addPositionRoutingKey(c.positions);
  const int before = 2 + !c.home.isEmpty() + !c.positions.isEmpty();
  ASSERT_TRUE(server_.waitForSubscriptions(0, before));
  if (c.removePositions) {
    mq().deleteAllPositionRoutingKeys();
    EXPECT_TRUE(mq().positionKeys().isEmpty());
    EXPECT_EQ(mq().homeKeys(), c.home);
  } else {
    mq().deleteRoutingKey();
    EXPECT_TRUE(mq().homeKeys().isEmpty());
    EXPECT_EQ(mq().positionKeys(), c.positions);
  }
  QList<Frame> expected;
  for (const QStringList& keys : c.unsubscribed) expected.append({keys, 0, 1});
  EXPECT_EQ(framesAfter(before, static_cast<int>(expected.size())), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MQDeleteTest,
    ::testing::Values(DeleteCase{"pageSparesPositions", {"A", "B"}, {"A"}, false, {{"B"}}},
                      DeleteCase{"pageSparesIndexes", {"000001_XSHG"}, {}, false, {}},
                      DeleteCase{"pageMixed", {"000300_XSHG", "C", "P"}, {"P"}, false, {{"C"}}},
                      DeleteCase{"positionsSparePage", {"A"}, {"A", "B", "399001_XSHE"}, true, {{"B"}}},
                      DeleteCase{"positionsAllGo", {}, {"X", "Y"}, true, {{"X", "Y"}}}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

class MQRealtimeTest : public MQSocketManagerTest, public ::testing::WithParamInterface<std::optional<bool>> {};

TEST_P(MQRealtimeTest, TheRealtimeFlagFollowsTheDelayPreference) {
  testing_support::TempRoots fresh;  // a store where the preference may be unset
  SharedPrefs::reopenForTests(QStringLiteral("hcwt-mq-rt-%1").arg(QCoreApplication::applicationPid()));
  if (GetParam()) SharedPrefs::set(PrefKeys::isDelayMarket, *GetParam());
  const int realtime = GetParam() == std::optional<bool>(false) ? 1 : 0;
  connectAndBind();
  mq().addRoutingKey({"A"});
  for (const Frame& frame : framesAfter(0, 3)) EXPECT_EQ(frame.realtime, realtime) << frame;
}

INSTANTIATE_TEST_SUITE_P(Delay, MQRealtimeTest, ::testing::Values(std::nullopt, true, false),
                         [](const ::testing::TestParamInfo<std::optional<bool>>& info) {
                           return std::string(!info.param ? "unset" : *info.param ? "delayed" : "realtime");
                         });

TEST_F(MQSocketManagerTest, KeyOperationsDoNothingWhileNotConnected) {
  mq().addRoutingKey({"A"});
  mq().addPositionRoutingKey({"P"});
  EXPECT_TRUE(mq().homeKeys().isEmpty());
  EXPECT_TRUE(mq().positionKeys().isEmpty());
  connectAndBind();
  mq().addRoutingKey({"A"});
  ASSERT_TRUE(server_.waitForSubscriptions(0, 3));
  mq().disconnect();
  EXPECT_EQ(mq().connectStatus(), ConnectStatusEnum::close);
  ASSERT_TRUE(server_.waitClosed(0));
  mq().deleteRoutingKey();
  mq().bindAllRoutingKeys();
  EXPECT_EQ(mq().homeKeys(), QStringList{"A"});
  mq().disconnect();  // already closed: nothing
  EXPECT_EQ(mq().connectStatus(), ConnectStatusEnum::close);
  EXPECT_EQ(server_.connectionCount(), 1);
  EXPECT_EQ(frames().size(), 3);
}

TEST_F(MQSocketManagerTest, EveryPushBecomesOneQuoteOfAMarketEventAnEmptyQuoteWhenAbsent) {
  QObject context;
  QList<std::shared_ptr<const HqMsg::YsHqInfo>> quotes;
  auto sub = eventbus().on<EventMarket>(&context, [&](const EventMarket& e) { quotes += quotesOf(e); });
  connectAndBind();
  HqMsg::HqMsgReq bare;  // no yshqinfo
  bare.mutable_ctphqinfo()->set_instrumentid("ignored");
  const std::string body = bare.SerializeAsString();
  const QByteArray empty = *ByteUtils::marketFrame(QByteArray(body.data(), qsizetype(body.size())));
  const QByteArray stream =
      socket_test::quoteFrame("600000_XSHG", 10.5) + empty + socket_test::quoteFrame("000001_XSHG", 3012.25);
  // Delivered in pieces that cut through headers and bodies.
  server_.send(0, stream.left(5));
  spin(20);
  server_.send(0, stream.mid(5, 30));
  spin(20);
  server_.send(0, stream.mid(35));
  ASSERT_TRUE(waitUntil([&] { return quotes.size() == 3; }));
  EXPECT_EQ(quotes[0]->contractno1(), "600000_XSHG");
  EXPECT_DOUBLE_EQ(quotes[0]->qlastprice(), 10.5);
  ASSERT_TRUE(quotes[1]);
  EXPECT_EQ(quotes[1]->contractno1(), "");
  EXPECT_DOUBLE_EQ(quotes[1]->qlastprice(), 0.0);
  EXPECT_EQ(quotes[1]->qbidprice_size(), 0);
  EXPECT_EQ(quotes[2]->contractno1(), "000001_XSHG");
}

// Pushed quotes are decoded into reused objects: one that a listener keeps
// stays as it was while later pushes flow, and every later push reads right.
TEST_F(MQSocketManagerTest, AQuoteAListenerKeepsIsNeverOverwrittenByLaterPushes) {
  QObject context;
  std::shared_ptr<const HqMsg::YsHqInfo> kept;
  QList<std::pair<std::string, double>> heard;
  auto sub = eventbus().on<EventMarket>(&context, [&](const EventMarket& e) {
    for (const std::shared_ptr<const HqMsg::YsHqInfo>& quote : quotesOf(e)) {
      if (!kept) kept = quote;
      heard.append({quote->contractno1(), quote->qlastprice()});
    }
  });
  connectAndBind();
  // Each round is delivered before the next arrives, so the reused objects
  // come round again.
  QList<std::pair<std::string, double>> sent;
  for (int round = 0; round < 5; ++round) {
    QByteArray burst;
    for (int i = 0; i < 4; ++i) {
      const QString key = QStringLiteral("6000%1%2_XSHG").arg(round).arg(i);
      burst += socket_test::quoteFrame(key, 100 * round + i + 0.5);
      sent.append({key.toStdString(), 100 * round + i + 0.5});
    }
    server_.send(0, burst);
    ASSERT_TRUE(waitUntil([&] { return heard.size() == sent.size(); }));
  }
  EXPECT_EQ(heard, sent);
  EXPECT_EQ(kept->contractno1(), "600000_XSHG");
  EXPECT_DOUBLE_EQ(kept->qlastprice(), 0.5);
}

// A burst received in one chunk reaches each listener as one event holding
// its quotes in order; the next chunk is the next event.
TEST_F(MQSocketManagerTest, TheQuotesOfOneReceivedChunkArriveAsOneEventInOrder) {
  QObject context;
  QList<QList<std::string>> events;
  auto sub = eventbus().on<EventMarket>(&context, [&](const EventMarket& e) {
    QList<std::string> codes;
    e.forEachQuote([&](const HqMsg::YsHqInfo& quote) { codes.append(quote.contractno1()); });
    events.append(codes);
  });
  connectAndBind();
  QByteArray burst;
  QList<std::string> sent;
  for (int i = 0; i < 50; ++i) {
    const QString key = QStringLiteral("6%1_XSHG").arg(i, 5, 10, QLatin1Char('0'));
    burst += socket_test::quoteFrame(key, i + 0.25);
    sent.append(key.toStdString());
  }
  mq().socketOnMessage(burst);
  mq().socketOnMessage(socket_test::quoteFrame("LAST", 1));
  ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events[0], sent);
  EXPECT_EQ(events[1], QList<std::string>{"LAST"});
}

// A chunk of more quotes than one turn takes arrives as events of at most
// that many, in order, every quote once.
TEST_F(MQSocketManagerTest, AChunkLargerThanATurnArrivesAsSeveralEventsInOrder) {
  constexpr int kTurn = int(MQSocketManager::kQuotesPerTurn);
  QObject context;
  QList<int> sizes;
  QList<std::string> heard;
  auto sub = eventbus().on<EventMarket>(&context, [&](const EventMarket& e) {
    sizes.append(0);
    e.forEachQuote([&](const HqMsg::YsHqInfo& quote) {
      ++sizes.last();
      heard.append(quote.contractno1());
    });
  });
  connectAndBind();
  QByteArray burst;
  QList<std::string> sent;
  for (int i = 0; i < 2 * kTurn + 7; ++i) {
    const QString key = QStringLiteral("6%1_XSHG").arg(i, 5, 10, QLatin1Char('0'));
    burst += socket_test::quoteFrame(key, i + 0.5);
    sent.append(key.toStdString());
  }
  mq().socketOnMessage(burst);
  ASSERT_TRUE(waitUntil([&] { return heard.size() == sent.size(); }));
  // A turn also ends when its time slice does, so on a slow machine (a
  // sanitizer build under load) a turn may hand on fewer.
  EXPECT_GE(sizes.size(), 3) << sizes.size();
  for (int size : sizes) EXPECT_TRUE(size > 0 && size <= kTurn) << size;
  EXPECT_EQ(heard, sent);
}

// A body that holds just its quote field is read as the quote itself; any
// other body reads as the whole message does (another field beside the
// quote, the quote field twice, which merges, or a length that is not the
// rest of the body), and one that is no message is dropped and logged.
TEST_F(MQSocketManagerTest, EveryBodyGivesTheQuoteThatTheWholeMessageHolds) {
  QObject context;
  QList<std::string> heard;  // each quote, serialised
  auto sub = eventbus().on<EventMarket>(&context, [&](const EventMarket& e) {
    e.forEachQuote([&](const HqMsg::YsHqInfo& quote) { heard.append(quote.SerializeAsString()); });
  });
  connectAndBind();
  const auto quoteField = [](const char* contract, double last, double bid) {
    HqMsg::HqMsgReq push;
    HqMsg::YsHqInfo* quote = push.mutable_yshqinfo();
    if (*contract) quote->set_contractno1(contract);
    quote->set_qlastprice(last);
    if (bid > 0) quote->add_qbidprice(bid);
    return push.SerializeAsString();
  };
  HqMsg::HqMsgReq withCtp;
  withCtp.mutable_ctphqinfo()->set_instrumentid("ignored");
  const std::string ctp = withCtp.SerializeAsString();
  struct Body {
    const char* what;
    std::string bytes;
  };
  const QList<Body> bodies{
      {"just the quote", quoteField("600000_XSHG", 10.5, 10.4)},
      {"another field first", ctp + quoteField("600001_XSHG", 11.5, 0)},
      {"another field after", quoteField("600002_XSHG", 12.5, 0) + ctp},
      {"the quote twice", quoteField("600003_XSHG", 13.5, 13.4) + quoteField("", 13.6, 13.3)},
      {"just the quote again", quoteField("600004_XSHG", 14.5, 0)},
  };
  QByteArray stream;
  QList<std::string> expected;
  for (const Body& body : bodies) {
    stream += *ByteUtils::marketFrame(QByteArray::fromStdString(body.bytes));
    HqMsg::HqMsgReq whole;
    ASSERT_TRUE(whole.ParseFromString(body.bytes)) << body.what;
    expected.append(whole.yshqinfo().SerializeAsString());
  }
  // A quote field whose payload is no quote (a truncated varint), between
  // two good ones.
  const QByteArray broken("\x12\x02\x48\xff", 4);
  stream = *ByteUtils::marketFrame(broken) + stream + *ByteUtils::marketFrame(broken);
  Capture capture;
  mq().socketOnMessage(stream);
  ASSERT_TRUE(waitUntil([&] { return heard.size() == expected.size(); }));
  spin(20);
  EXPECT_EQ(heard, expected);
  // The merged quote holds the first contract and the second price, and
  // both bids.
  HqMsg::YsHqInfo merged;
  ASSERT_TRUE(merged.ParseFromString(heard[3]));
  EXPECT_EQ(merged.contractno1(), "600003_XSHG");
  EXPECT_DOUBLE_EQ(merged.qlastprice(), 13.6);
  EXPECT_EQ(merged.qbidprice_size(), 2);
  EXPECT_EQ(capture.lines.count(QStringLiteral("行情数据无法解析")), 2) << capture.lines.join('\n').toStdString();
}

TEST_F(MQSocketManagerTest, AServerDropClosesTheChannelAndTheNextSendRestoresEveryKey) {
  QObject context;
  int connected = 0;
  auto sub = eventbus().on<EventMQConnected>(&context, [&](const EventMQConnected&) { ++connected; });
  connectAndBind();
  mq().addRoutingKey({"A", "B"});
  mq().addPositionRoutingKey({"P"});
  ASSERT_TRUE(server_.waitForSubscriptions(0, 4));
  server_.drop(0);
  ASSERT_TRUE(waitUntil([] { return mq().connectStatus() == ConnectStatusEnum::close; }));
  EXPECT_EQ(mq().homeKeys(), (QStringList{"A", "B"}));

  mq().sendMessage(MQSubscribe({"Z"}, 1, 1));  // dropped; it reconnects instead
  ASSERT_TRUE(server_.waitForConnections(2));
  EXPECT_EQ(framesAfter(0, 4, 1), (QList<Frame>{{kIndexKeys + QStringList{"A", "B", "P"}, 0, 1},
                                                 {kIndexKeys, 1, 1},
                                                 {{"A", "B"}, 1, 1},
                                                 {{"P"}, 1, 1}}));
  ASSERT_TRUE(waitUntil([&] { return connected == 2; }));
}

// A drop comes back by itself after the pause; the new connection binds
// every key again and the link goes down and up.
TEST_F(MQSocketManagerTest, ADropReconnectsAfterThePauseAndBindsEveryKeyAgain) {
  EXPECT_EQ(MQSocketManager::Timing{}.reconnectPauseMs, 10000);
  setPause(300);
  QSignalSpy links(&mq(), &MQSocketManager::linkChanged);
  connectAndBind();
  mq().addRoutingKey({"A"});
  mq().addPositionRoutingKey({"P"});
  ASSERT_TRUE(server_.waitForSubscriptions(0, 4));
  server_.drop(0);
  ASSERT_TRUE(waitUntil([] { return mq().connectStatus() == ConnectStatusEnum::close; }));
  EXPECT_TRUE(mq().isReconnectPending());
  EXPECT_EQ(mq().reconnectCount(), 1);
  ASSERT_TRUE(server_.waitForConnections(2));
  EXPECT_EQ(framesAfter(0, 4, 1), (QList<Frame>{{kIndexKeys + QStringList{"A", "P"}, 0, 1},
                                                 {kIndexKeys, 1, 1},
                                                 {{"A"}, 1, 1},
                                                 {{"P"}, 1, 1}}));
  EXPECT_EQ(mq().connectStatus(), ConnectStatusEnum::connect);
  EXPECT_EQ(mq().reconnectCount(), 0);
  ASSERT_EQ(links.size(), 3);
  EXPECT_TRUE(links[0][0].toBool());
  EXPECT_FALSE(links[1][0].toBool());
  EXPECT_TRUE(links[2][0].toBool());
}

// While the server refuses connections, each counted attempt that fails is
// followed by the next, five in a row; then the channel gives up until a
// reconnect() of its own, which finds the server back.
TEST_F(MQSocketManagerTest, FiveFailedAttemptsInARowAndItGivesUp) {
  setPause(20);
  Capture capture;
  connectAndBind();
  server_.drop(0);
  server_.stopListening();
  ASSERT_TRUE(waitUntil([&] { return capture.logged(QStringLiteral("行情socket重连次数超过最大次数")); }));
  EXPECT_EQ(mq().reconnectCount(), 5);
  EXPECT_FALSE(mq().isReconnectPending());
  EXPECT_FALSE(mq().isConnecting());
  EXPECT_EQ(mq().connectStatus(), ConnectStatusEnum::close);
  spin(100);
  EXPECT_EQ(capture.count(QStringLiteral("行情socket重连次数超过最大次数")), 1);

  ASSERT_TRUE(server_.listenAgain());
  mq().reconnect();
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(server_.waitForSubscriptions(1, 2));
  EXPECT_EQ(mq().reconnectCount(), 0);
}

// disconnect() is not a drop, and it cancels a reconnect a drop has
// scheduled: nothing comes back until connect() or reconnect().
TEST_F(MQSocketManagerTest, ADropIsNotRetriedAfterDisconnect) {
  setPause(200);
  connectAndBind();
  server_.drop(0);
  ASSERT_TRUE(waitUntil([] { return mq().isReconnectPending(); }));
  mq().disconnect();
  EXPECT_FALSE(mq().isReconnectPending());
  spin(500);
  EXPECT_EQ(server_.connectionCount(), 1);

  mq().connect();
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(waitUntil([] { return mq().connectStatus() == ConnectStatusEnum::connect; }));
  mq().disconnect();
  ASSERT_TRUE(server_.waitClosed(1));
  spin(500);
  EXPECT_FALSE(mq().isReconnectPending());
  EXPECT_EQ(server_.connectionCount(), 2);
}

TEST_F(MQSocketManagerTest, AReplacedConnectionIsClosedFirstAndItsEndTouchesNothing) {
  connectAndBind();
  mq().connect();  // while connected: the new connection replaces the old one
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(server_.waitClosed(0));
  ASSERT_TRUE(server_.waitForSubscriptions(1, 2));
  EXPECT_EQ(mq().connectStatus(), ConnectStatusEnum::connect);
  QObject context;
  int quotes = 0;
  auto sub = eventbus().on<EventMarket>(&context, [&](const EventMarket& e) { quotes += int(quotesOf(e).size()); });
  server_.send(1, socket_test::quoteFrame("A", 1));
  ASSERT_TRUE(waitUntil([&] { return quotes == 1; }));
  EXPECT_EQ(mq().connectStatus(), ConnectStatusEnum::connect);
  mq().addRoutingKey({"K"});
  EXPECT_EQ(framesAfter(2, 1, 1), (QList<Frame>{{{"K"}, 1, 1}}));
  EXPECT_EQ(frames(0).size(), 2);  // nothing went to the old connection
}

TEST_F(MQSocketManagerTest, AnImpossibleLengthDropsTheConnection) {
  connectAndBind();
  QObject context;
  int quotes = 0;
  auto sub = eventbus().on<EventMarket>(&context, [&](const EventMarket& e) { quotes += int(quotesOf(e).size()); });
  QByteArray bad(8, '\0');
  bad[4] = char(0x80);  // negative length
  server_.send(0, socket_test::quoteFrame("A", 1) + bad + socket_test::quoteFrame("B", 2));
  ASSERT_TRUE(server_.waitClosed(0));
  EXPECT_EQ(mq().connectStatus(), ConnectStatusEnum::close);
  EXPECT_TRUE(mq().isReconnectPending());  // a stream out of step is a drop
  ASSERT_TRUE(waitUntil([&] { return quotes == 1; }));
  mq().reconnect();  // at once, ahead of the pause
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(server_.waitForSubscriptions(1, 2));
  server_.send(1, socket_test::quoteFrame("C", 3));
  ASSERT_TRUE(waitUntil([&] { return quotes == 2; }));
}

}  // namespace
