// The trade socket against a real loopback server: login, heartbeat, pushes,
// error statuses, the forced logout, reconnects and the reply callbacks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QTcpSocket>
#include <QHostAddress>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/get.h"
#include "platform/overlay.h"
#include "services/bean/req_socket_cancel_order.h"
#include "services/bean/req_socket_heart.h"
#include "services/bean/req_socket_login.h"
#include "services/bean/req_socket_order.h"
#include "socket_test_support.h"
#include "support/fresh_channels.h"
#include "utils/common/server_endpoints.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/session/session.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/burst_log.h"
#include "utils/socket/live_socket_control.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

namespace {

using socket_test::Counter;
using socket_test::FakeServer;
using socket_test::orderReply;
using socket_test::tradeFrame;
using testing_support::spin;
using testing_support::waitUntil;

const QString kNetworkError = QStringLiteral("服务请求失败（网络异常）");
const QString kServiceError = QStringLiteral("服务请求出错（请求委托/撤单服务异常）");
const QString kToken = QStringLiteral("tok-socket-test");
constexpr qint64 kUserId = 4242;

SocketManager& manager() { return SocketManager::getInstance(); }

trade_socket::StockOrderInfo anOrder() {
  trade_socket::StockOrderInfo order;
  order.stockId = 600000;
  order.qty = 100;
  order.price = 10.5;
  order.userId = kUserId;
  order.direction = 1;
  order.operatorNo = kUserId;
  order.orderType = 5;
  return order;
}

qint64 msgIdOf(const QByteArray& frame) {
  OrderReq request;
  request.ParseFromArray(frame.constData() + 16, static_cast<int>(frame.size()) - 16);
  return request.msgid();
}

class SocketManagerTest : public ::testing::Test {
 protected:
  testing_support::FreshChannels channels_;  // first in, last out

  void SetUp() override {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-socket-test-%1").arg(QCoreApplication::applicationPid()));
    SharedPrefs::set(PrefKeys::token, kToken);
    SharedPrefs::set(PrefKeys::userId, kUserId);
    pointAt(server_);
    SocketManager::Timing timing;
    timing.debounceMs = 100;
    timing.fireDelayMs = 20;
    timing.reconnectPauseMs = 20;
    manager().setTiming(timing);
  }

  static void pointAt(const FakeServer& server) {
    ServerEndpoints::current().tradeSocketHost = QStringLiteral("127.0.0.1");
    ServerEndpoints::current().tradeSocketPort = server.port();
  }

  // Connects and waits for the login frame on the server's side.
  void connectAndLogin(int connection = 0) {
    manager().connect();
    ASSERT_TRUE(server_.waitForConnections(connection + 1));
    ASSERT_TRUE(server_.waitForTradeFrames(connection, 1));
    ASSERT_TRUE(waitUntil([] { return manager().socketStatus() == SocketStatusConnected; }));
  }

  testing_support::TempRoots roots_;
  socket_test::Capture capture_;
  FakeServer server_;
};

TEST_F(SocketManagerTest, ConnectingLogsInWithTheTokenAndUserId) {
  EXPECT_FALSE(manager().socketStatus().has_value());
  connectAndLogin();
  const QList<QByteArray> frames = server_.tradeFrames(0);
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0], *LoginSendData(kToken, kUserId).parse());
  ConnRequest login;
  ASSERT_TRUE(login.ParseFromArray(frames[0].constData() + 16, static_cast<int>(frames[0].size()) - 16));
  EXPECT_EQ(login.clientid(), kUserId);
  EXPECT_EQ(login.mode(), 1);
  EXPECT_EQ(login.token(), kToken.toStdString());
  EXPECT_EQ(manager().reconnectCount(), 0);
  EXPECT_TRUE(capture_.logged(QStringLiteral("socket连接成功")));
  EXPECT_TRUE(capture_.logged(QStringLiteral("发送数据：LoginSendData{userId: 4242}")));
  for (const QString& line : capture_.lines) EXPECT_FALSE(line.contains(kToken)) << qPrintable(line);
  EXPECT_FALSE(manager().isHeartBeatRunning());  // only the login reply starts it
}

TEST_F(SocketManagerTest, WithoutAUserIdNoLoginFrameIsSent) {
  testing_support::TempRoots fresh;  // a store without the user id
  SharedPrefs::reopenForTests(QStringLiteral("hcwt-socket-test-empty-%1").arg(QCoreApplication::applicationPid()));
  SharedPrefs::set(PrefKeys::token, kToken);
  manager().connect();
  ASSERT_TRUE(waitUntil([] { return manager().socketStatus() == SocketStatusConnected; }));
  manager().sentHeart();
  ASSERT_TRUE(server_.waitForTradeFrames(0, 1));
  EXPECT_EQ(server_.tradeFrames(0), QList<QByteArray>{*PulseData().parse()});  // the heartbeat comes first
}

TEST_F(SocketManagerTest, TheLoginReplyStartsTheHeartbeatAndASecondOneRestartsIt) {
  SocketManager::Timing timing = manager().timing();
  timing.heartbeatMs = 50;
  manager().setTiming(timing);
  connectAndLogin();
  server_.send(0, tradeFrame(SYS_OP_INIT, 0));
  ASSERT_TRUE(waitUntil([] { return manager().isHeartBeatRunning(); }));
  ASSERT_TRUE(server_.waitForTradeFrames(0, 3));
  const QByteArray pulse = *PulseData().parse();
  EXPECT_EQ(server_.tradeFrames(0)[1], pulse);
  EXPECT_EQ(server_.tradeFrames(0)[2], pulse);

  server_.send(0, tradeFrame(SYS_OP_INIT, 0));
  server_.send(0, tradeFrame(SYS_HEART_BEAT, 0));
  ASSERT_TRUE(waitUntil([&] { return capture_.logged(QStringLiteral("SOCKET：心跳检测")); }));
  EXPECT_TRUE(manager().isHeartBeatRunning());
  const int before = static_cast<int>(server_.tradeFrames(0).size());
  ASSERT_TRUE(server_.waitForTradeFrames(0, before + 2));
  for (const QByteArray& frame : server_.tradeFrames(0).mid(1)) EXPECT_EQ(frame, pulse);

  manager().closeSocket();
  EXPECT_FALSE(manager().isHeartBeatRunning());
  EXPECT_EQ(manager().socketStatus(), SocketStatusClosed);
  EXPECT_TRUE(capture_.logged(QStringLiteral("socket连接关闭")));
}

// The spacing of the heartbeats the server sees: one period after the login
// reply, and a second login reply starts the period over instead of adding a
// timer. Only lower bounds on times and upper bounds on counts are checked:
// a loaded machine can make a heartbeat late, never early or doubled.
TEST_F(SocketManagerTest, HeartbeatsComeOnePeriodApartAndASecondLoginReplyRestartsThePeriod) {
  EXPECT_EQ(SocketManager::Timing{}.heartbeatMs, 30000);
  constexpr int kPeriod = 600;
  SocketManager::Timing timing = manager().timing();
  timing.heartbeatMs = kPeriod;
  manager().setTiming(timing);
  connectAndLogin();
  QElapsedTimer clock;
  clock.start();
  server_.send(0, tradeFrame(SYS_OP_INIT, 0));
  // Frame 0 is the login, frame 1 the first heartbeat.
  const QList<qint64> first = server_.tradeFrameTimes(0, clock, 2, 5000);
  ASSERT_EQ(first.size(), 2);
  EXPECT_GE(first[1], kPeriod * 9 / 10);

  // Half a period after it, a second login reply. Had the period not started
  // over, the next heartbeat would come half a period after the reply.
  testing_support::spin(kPeriod / 2);
  const qsizetype before = server_.tradeFrames(0).size();
  const qint64 reply = clock.elapsed();
  server_.send(0, tradeFrame(SYS_OP_INIT, 0));
  const QList<qint64> next = server_.tradeFrameTimes(0, clock, int(before) + 1, 5000);
  ASSERT_EQ(next.size(), before + 1);
  EXPECT_GE(next[before] - reply, kPeriod * 9 / 10);

  // Over about four periods after the reply, at most four heartbeats (fewer
  // if the machine is slow), never the eight of two timers.
  testing_support::spin(kPeriod * 3);
  const qsizetype beats = server_.tradeFrames(0).size() - before;
  EXPECT_GE(beats, 2);
  EXPECT_LE(beats, 4);
  const QByteArray pulse = *PulseData().parse();
  for (const QByteArray& frame : server_.tradeFrames(0).mid(1)) EXPECT_EQ(frame, pulse);
}

TEST_F(SocketManagerTest, TenOrderPushesGiveOneRefreshButEachForcedCloseItsToast) {
  Counter<EventOrderRefresh> orders;
  connectAndLogin();
  struct Push {
    int orderStatus;
    int orderType;
    const char* memo;
    const char* code;
  };
  const QList<Push> pushes = {{5, 7, "委托已被撤销：资金不足", "600000"},  // status 5 wins over type 7
                              {1, 7, "", "600000"},
                              {1, 10, "", "00700"},
                              {1, 4, "", "600000"},
                              {1, 5, "", "600000"},
                              {2, 9, "", "600000"},
                              {1, 1, "", "600000"},
                              {1, 2, "", "600000"},
                              {1, 3, "", "600000"},
                              {1, 6, "", "600000"}};
  QByteArray burst;
  for (const Push& p : pushes) {
    OrderInfo order;
    order.set_orderstatus(p.orderStatus);
    order.set_ordertype(p.orderType);
    order.set_ordermemo(p.memo);
    order.set_stockcode(p.code);
    burst += tradeFrame(ST_MSG_ORDER, 0, &order);
  }
  server_.send(0, burst);
  ASSERT_TRUE(waitUntil([&] { return orders.count == 1; }));
  spin(400);  // longer than a debounce and its delay
  EXPECT_EQ(orders.count, 1);
  EXPECT_EQ(capture_.toasts, (QStringList{QStringLiteral("委托已被撤销：资金不足"), QStringLiteral("持仓已被管理员平仓"),
                                          QStringLiteral("[00700]持仓已被管理员平仓"),
                                          QStringLiteral("持仓已被系统风控平仓")}));
  // The log sums up the burst: its first lines, then how many more came.
  const QString line = QStringLiteral("SOCKET：刷新委托消息");
  EXPECT_EQ(capture_.count(line), BurstLog::kShownPerBurst);
  const QString summary = BurstLog::summary(line, 10 - BurstLog::kShownPerBurst);
  EXPECT_TRUE(waitUntil([&] { return capture_.logged(summary); }, 3 * BurstLog::kQuietMs))
      << qPrintable(capture_.lines.join('\n'));
}

TEST_F(SocketManagerTest, ASettlementNoticeRefreshesEachKindOnce) {
  Counter<EventOrderRefresh> orders;
  Counter<EventPositionRefresh> positions;
  Counter<EventAssetRefresh> assets;
  connectAndLogin();
  server_.send(0, tradeFrame(SYS_SETTLE_NOTIC, 0));
  ASSERT_TRUE(waitUntil([&] { return orders.count && positions.count && assets.count; }));
  spin(300);
  EXPECT_EQ(orders.count, 1);
  EXPECT_EQ(positions.count, 1);
  EXPECT_EQ(assets.count, 1);
  EXPECT_TRUE(capture_.logged(QStringLiteral("SOCKET：结算交收，刷新资产，持仓")));
}

// One push kind: what it fires, what it toasts, what it logs.
struct PushCase {
  const char* name;
  int type;
  int rqState;  // for the lending push
  int orders, positions, assets, rates, rq, messages;
  QStringList toasts;
  QString logLine;  // empty: no line expected
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class SocketPushTest : public SocketManagerTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(SocketPushTest, EachPushKindRaisesItsEvents) {
  const PushCase& c = GetParam();
  Counter<EventOrderRefresh> orders;
  Counter<EventPositionRefresh> positions;
  Counter<EventAssetRefresh> assets;
  Counter<EventPositionRefreshRate> rates;
  Counter<EventRQChange> rq;
  Counter<EventMessageRefresh> messages;
  connectAndLogin();
  RqChangeMsg change;
  change.set_rqstate(c.rqState);
  change.set_stockcode("600519");
  change.set_stockname("示例酒业");
  server_.send(0, tradeFrame(c.type, 0, c.type == ST_MSG_RQ_CHANGE ? &change : nullptr));
  // A heartbeat reply after it marks the end of the chunk's handling.
  server_.send(0, tradeFrame(SYS_HEART_BEAT, 0));
  ASSERT_TRUE(waitUntil([&] { return capture_.logged(QStringLiteral("SOCKET：心跳检测")); }));
  // The refresh events come after a debounce and its delay, later still on
  // a loaded machine: wait for those the push owes, then long enough for a
  // second one to show, had the push raised one.
  ASSERT_TRUE(waitUntil([&] {
    return orders.count >= c.orders && positions.count >= c.positions && assets.count >= c.assets &&
           rates.count >= c.rates && rq.count >= c.rq && messages.count >= c.messages;
  }));
  spin(300);
  EXPECT_EQ(orders.count, c.orders);
  EXPECT_EQ(positions.count, c.positions);
  EXPECT_EQ(assets.count, c.assets);
  EXPECT_EQ(rates.count, c.rates);
  EXPECT_EQ(rq.count, c.rq);
  EXPECT_EQ(messages.count, c.messages);
  EXPECT_EQ(capture_.toasts, c.toasts);
  if (!c.logLine.isEmpty()) {
    EXPECT_TRUE(std::any_of(capture_.lines.begin(), capture_.lines.end(),
                            [&](const QString& line) { return line.endsWith(c.logLine); }))
        << qPrintable(capture_.lines.join('\n'));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, SocketPushTest,
    ::testing::Values(
        PushCase{"position", ST_MSG_POSITION, 0, 0, 1, 0, 0, 0, 0, {}, QStringLiteral("SOCKET：刷新持仓消息")},
        PushCase{"state", ST_MSG_STATE, 0, 1, 0, 0, 0, 0, 0, {}, QStringLiteral("SOCKET：订单状态消息")},
        PushCase{"asset", ST_MSG_ASSET, 0, 0, 0, 1, 0, 0, 0, {}, QStringLiteral("SOCKET：资产信息，需要刷新资产")},
        PushCase{"notice", SYS_MSG_NOTIC, 0, 0, 0, 0, 0, 0, 1, {}, QStringLiteral("SOCKET：公告/通知，弹出消息")},
        PushCase{"marginRate", ST_MSG_MARGINRATE, 0, 0, 0, 1, 1, 0, 0, {}, QStringLiteral("SOCKET：持仓比例变动")},
        PushCase{"lendingLapsed",
                 ST_MSG_RQ_CHANGE,
                 3,
                 0, 0, 0, 0, 1, 0,
                 {QStringLiteral("您的示例酒业(600519)融券额度已失效")},
                 QStringLiteral("SOCKET：融券改变")},
        PushCase{"lendingChanged", ST_MSG_RQ_CHANGE, 2, 0, 0, 0, 0, 1, 0, {}, QStringLiteral("SOCKET：融券改变")},
        PushCase{"unusedMember", FU_MSG_ORDER, 0, 0, 0, 0, 0, 0, 0, {}, {}},
        PushCase{"noMember", 8, 0, 0, 0, 0, 0, 0, 0, {}, {}}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// Error statuses: the toast, the dismissed overlay, and no reply callback.
class SocketErrorStatusTest : public SocketManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(SocketErrorStatusTest, AnErrorStatusToastsDismissesAndRunsNoCallback) {
  const int status = GetParam();
  QWidget window;
  window.resize(620, 420);
  auto* overlay = new platform::Overlay(&window);
  overlay->showLoading();
  connectAndLogin();

  int called = 0;
  manager().sendMessage(StockOrderSendData(anOrder()), [&](const OrderReply&) { ++called; });
  ASSERT_TRUE(server_.waitForTradeFrames(0, 2));
  server_.send(0, tradeFrame(ST_OP_ORDER, status));
  ASSERT_TRUE(waitUntil([&] { return !capture_.toasts.isEmpty(); }));
  spin(100);
  EXPECT_EQ(capture_.toasts, QStringList{status == 7 ? kServiceError : kNetworkError});
  EXPECT_FALSE(overlay->isLoadingShown());
  EXPECT_EQ(called, 0);
  EXPECT_EQ(manager().pendingReplyCount(), 0);
  if (status == 1 || status == 2 || status == 4) {
    EXPECT_TRUE(capture_.logged(QStringLiteral("验证错误，重新登录")));
    ASSERT_TRUE(server_.waitForConnections(2));  // the reconnect after its pause
    ASSERT_TRUE(waitUntil([] { return manager().reconnectCount() == 0; }));  // reset by the new connection
  } else {
    EXPECT_TRUE(capture_.logged(QStringLiteral("请求失败，错误码：") + QString::number(status)));
    EXPECT_EQ(manager().reconnectCount(), 0);
    EXPECT_EQ(manager().socketStatus(), SocketStatusConnected);
  }
}

INSTANTIATE_TEST_SUITE_P(Statuses, SocketErrorStatusTest, ::testing::Values(1, 2, 4, 5, 6, 7, 255));

// An error status answering a cancel ends that cancel's wait: its callback is
// dropped unrun (the toast tells the user), not answered later by the reply
// time-out, and a later cancel gets its own reply.
TEST_F(SocketManagerTest, AnErrorStatusAnsweringACancelLeavesNoCancelWaiting) {
  SocketManager::Timing timing = manager().timing();
  timing.replyTimeoutMs = 200;
  manager().setTiming(timing);
  connectAndLogin();
  int refusedCalls = 0;
  manager().sendMessage(StockCancelOrderSendData({kUserId, 31, 2, 1}), [&](const OrderReply&) { ++refusedCalls; });
  ASSERT_TRUE(server_.waitForTradeFrames(0, 2));
  EXPECT_EQ(manager().pendingReplyCount(), 1);
  server_.send(0, tradeFrame(ST_OP_CANCEL, 7));
  ASSERT_TRUE(waitUntil([&] { return !capture_.toasts.isEmpty(); }));
  EXPECT_EQ(manager().pendingReplyCount(), 0);
  spin(400);  // beyond the reply time-out
  EXPECT_EQ(refusedCalls, 0);
  EXPECT_EQ(capture_.toasts, QStringList{kServiceError});

  std::optional<OrderReply> next;
  manager().sendMessage(StockCancelOrderSendData({kUserId, 32, 2, 1}),
                        [&](const OrderReply& reply) { next = reply; });
  ASSERT_TRUE(server_.waitForTradeFrames(0, 3));
  server_.send(0, orderReply(ST_OP_CANCEL, msgIdOf(server_.tradeFrames(0)[2]), 0));
  ASSERT_TRUE(waitUntil([&] { return next.has_value(); }));
  EXPECT_EQ(next->errorCode, 0);
  EXPECT_EQ(refusedCalls, 0);
  EXPECT_EQ(manager().pendingReplyCount(), 0);
}

// Status 3 with a Session registered: the socket shows the toast and reports
// the expiry; the Session closes both sockets and fires the logout event.
// Dialogs and routes are the shell's business, not the socket's.
class SocketLoginExpiredTest : public SocketManagerTest {
 protected:
  void SetUp() override {
    SocketManagerTest::SetUp();
    window_.resize(620, 420);
    overlay_ = new platform::Overlay(&window_);
    overlay_->showDialog(new QLabel("one"));
    overlay_->showDialog(new QLabel("two"));
    overlay_->showDialog(new QLabel("three"));
    session_ = &platform::Get::put<Session>();
    platform::Get::put<SocketControl>(std::unique_ptr<SocketControl>(std::make_unique<LiveSocketControl>()));
    ServerEndpoints::current().marketSocketHost = QStringLiteral("127.0.0.1");
    ServerEndpoints::current().marketSocketPort = market_.port();
    MQSocketManager::getInstance().connect();
    ASSERT_TRUE(waitUntil([] { return MQSocketManager::getInstance().connectStatus() == ConnectStatusEnum::connect; }));
  }
  void TearDown() override {
    platform::Get::remove<SocketControl>();
    platform::Get::remove<Session>();
  }
  QWidget window_;
  platform::Overlay* overlay_ = nullptr;
  Session* session_ = nullptr;
  FakeServer market_;
  Counter<EventLoginOutRefresh> logouts_;
};

TEST_F(SocketLoginExpiredTest, WhileSignedInByEmailTheSessionEndsAndNothingReconnects) {
  SharedPrefs::set(PrefKeys::emailLogin, true);
  QSignalSpy ended(session_, &Session::ended);
  connectAndLogin();
  server_.send(0, tradeFrame(ST_MSG_ORDER, 3));
  ASSERT_TRUE(waitUntil([&] { return logouts_.count == 1; }));
  ASSERT_EQ(ended.size(), 1);
  EXPECT_EQ(ended[0][0].value<Session::EndReason>(), Session::EndReason::SocketExpired);
  EXPECT_EQ(capture_.toasts, QStringList{QStringLiteral("登录过期，请重新登录")});
  EXPECT_TRUE(capture_.logged(QStringLiteral("验证失败，登录过期")));
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));
  EXPECT_EQ(manager().socketStatus(), SocketStatusClosed);
  EXPECT_EQ(MQSocketManager::getInstance().connectStatus(), ConnectStatusEnum::close);
  EXPECT_TRUE(server_.waitClosed(0));
  EXPECT_TRUE(market_.waitClosed(0));
  // A signed-out terminal stays quiet: neither socket comes back.
  spin(300);
  EXPECT_FALSE(manager().isReconnectPending());
  EXPECT_FALSE(MQSocketManager::getInstance().isReconnectPending());
  EXPECT_EQ(server_.connectionCount(), 1);
  EXPECT_EQ(market_.connectionCount(), 1);
  EXPECT_EQ(logouts_.count, 1);
}

TEST_F(SocketLoginExpiredTest, WithoutAnEmailSessionOnlyTheToastShows) {
  SharedPrefs::set(PrefKeys::emailLogin, false);
  QSignalSpy ended(session_, &Session::ended);
  connectAndLogin();
  server_.send(0, tradeFrame(ST_MSG_ORDER, 3));
  server_.send(0, tradeFrame(SYS_HEART_BEAT, 0));
  ASSERT_TRUE(waitUntil([&] { return capture_.logged(QStringLiteral("SOCKET：心跳检测")); }));
  spin(100);
  EXPECT_EQ(capture_.toasts, QStringList{QStringLiteral("登录过期，请重新登录")});
  EXPECT_EQ(logouts_.count, 0);
  EXPECT_EQ(ended.size(), 0);
  EXPECT_EQ(manager().socketStatus(), SocketStatusConnected);
  EXPECT_EQ(MQSocketManager::getInstance().connectStatus(), ConnectStatusEnum::connect);
  EXPECT_EQ(overlay_->dialogCount(), 3);
  EXPECT_FALSE(server_.isClosed(0));
  EXPECT_EQ(server_.connectionCount(), 1);
}

TEST_F(SocketManagerTest, SendingBeforeAnyConnectionConnectsQuietlyAndAnswersTheCallback) {
  std::optional<OrderReply> reply;
  manager().sendMessage(StockOrderSendData(anOrder()), [&](const OrderReply& answer) { reply = answer; });
  EXPECT_TRUE(capture_.logged(QStringLiteral("socket断开连接，重连中")));
  ASSERT_TRUE(server_.waitForConnections(1));
  ASSERT_TRUE(server_.waitForTradeFrames(0, 1));
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
  spin(50);
  // The order was dropped, not queued: only the login went out.
  ASSERT_EQ(server_.tradeFrames(0).size(), 1);
  EXPECT_EQ(ByteUtils::tradeType(server_.tradeFrames(0)[0].constData()), SYS_OP_INIT);
  EXPECT_TRUE(capture_.toasts.isEmpty());
  EXPECT_TRUE(reply->isNoReply());
  EXPECT_EQ(reply->errorMsg, kNetworkError);
}

TEST_F(SocketManagerTest, SendingAfterTheConnectionClosedToastsAndConnects) {
  connectAndLogin();
  manager().closeSocket();
  ASSERT_TRUE(server_.waitClosed(0));
  std::optional<OrderReply> reply;
  StockCancelOrderInfo cancel{kUserId, 77, 2, 1};
  manager().sendMessage(StockCancelOrderSendData(cancel), [&](const OrderReply& answer) { reply = answer; });
  EXPECT_TRUE(capture_.logged(QStringLiteral("socket断开连接，重连中")));
  EXPECT_EQ(capture_.toasts, QStringList{kNetworkError});
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(server_.waitForTradeFrames(1, 1));
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
  EXPECT_TRUE(reply->isNoReply());
  EXPECT_EQ(reply->errorMsg, kNetworkError);
  EXPECT_EQ(server_.tradeFrames(1).size(), 1);  // the login only
  EXPECT_EQ(manager().reconnectCount(), 0);     // a send's connection is not counted
}

// Against a port nobody listens on, a counted reconnect's failed attempt is
// followed by the next one: five attempts in a row, then the sixth counted
// reconnect only logs.
TEST_F(SocketManagerTest, TheSixthReconnectInARowOnlyLogs) {
  quint16 deadPort = 0;
  {
    QTcpServer probe;  // a port nobody listens on once it closes
    probe.listen(QHostAddress::LocalHost, 0);
    deadPort = probe.serverPort();
  }
  ServerEndpoints::current().tradeSocketHost = QStringLiteral("127.0.0.1");
  ServerEndpoints::current().tradeSocketPort = deadPort;
  manager().reconnect();
  EXPECT_EQ(manager().reconnectCount(), 1);
  EXPECT_TRUE(manager().isReconnectPending());
  ASSERT_TRUE(waitUntil([&] { return capture_.logged(QStringLiteral("重连次数超过最大次数")); }));
  EXPECT_EQ(capture_.count(QStringLiteral("重连次数超过最大次数")), 1);
  EXPECT_EQ(manager().reconnectCount(), 5);
  EXPECT_FALSE(manager().isReconnectPending());
  EXPECT_FALSE(manager().isConnecting());
  EXPECT_FALSE(manager().socketStatus().has_value());  // failed attempts change nothing
  EXPECT_TRUE(capture_.toasts.isEmpty());

  pointAt(server_);
  manager().reconnect();
  EXPECT_EQ(capture_.count(QStringLiteral("重连次数超过最大次数")), 2);
  EXPECT_FALSE(manager().isReconnectPending());
  EXPECT_FALSE(manager().isConnecting());
  spin(200);
  EXPECT_EQ(server_.connectionCount(), 0);
  EXPECT_EQ(manager().reconnectCount(), 5);

  // A send still connects, and the connection resets the count.
  manager().sendMessage(PulseData());
  ASSERT_TRUE(server_.waitForConnections(1));
  ASSERT_TRUE(waitUntil([] { return manager().reconnectCount() == 0; }));
}

// An attempt of the caller's own connect() that fails is not retried.
TEST_F(SocketManagerTest, AFailedConnectIsNotRetried) {
  quint16 deadPort = 0;
  {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    deadPort = probe.serverPort();
  }
  ServerEndpoints::current().tradeSocketPort = deadPort;
  manager().connect();
  ASSERT_TRUE(waitUntil([] { return !manager().isConnecting(); }));
  spin(100);
  EXPECT_FALSE(manager().isReconnectPending());
  EXPECT_FALSE(manager().isConnecting());
  EXPECT_EQ(manager().reconnectCount(), 0);
}

TEST_F(SocketManagerTest, TheReconnectPauseIsATimerTheEventLoopKeepsRunning) {
  SocketManager::Timing timing = manager().timing();
  timing.reconnectPauseMs = 300;
  manager().setTiming(timing);
  QStringList order;
  manager().reconnect();
  EXPECT_TRUE(manager().isReconnectPending());
  QTimer::singleShot(0, [&] { order << QStringLiteral("timer"); });
  ASSERT_TRUE(waitUntil([&] {
    if (server_.connectionCount() == 1 && !order.contains("connection")) order << QStringLiteral("connection");
    return server_.connectionCount() == 1;
  }));
  EXPECT_EQ(order, (QStringList{"timer", "connection"}));
}

// Replies reach the sender that asked.
TEST_F(SocketManagerTest, EachReplyReachesItsOwnSenderHeartbeatsStealNothing) {
  connectAndLogin();
  QList<QPair<QString, OrderReply>> heard;
  auto listener = [&](const QString& who) {
    return [&heard, who](const OrderReply& reply) { heard.append({who, reply}); };
  };
  manager().sendMessage(StockOrderSendData(anOrder()), listener("A"));
  manager().sentHeart();  // no callback: must not drop A's
  manager().sendMessage(StockOrderSendData(anOrder()), listener("B"));
  manager().sendMessage(LoginSendData(kToken, kUserId));
  manager().sendMessage(StockOrderSendData(anOrder()), listener("C"));
  ASSERT_TRUE(server_.waitForTradeFrames(0, 6));
  const QList<QByteArray> sent = server_.tradeFrames(0);
  const qint64 a = msgIdOf(sent[1]), b = msgIdOf(sent[3]);
  EXPECT_EQ(manager().pendingReplyCount(), 3);

  // B answered first by its msgId, then a reply without msgId (the oldest: A),
  // then C's.
  server_.send(0, orderReply(ST_OP_ORDER, b, 0));
  server_.send(0, orderReply(ST_OP_ORDER, 0, 12, "资金不足"));
  server_.send(0, tradeFrame(SYS_HEART_BEAT, 0));
  server_.send(0, orderReply(ST_OP_ORDER, msgIdOf(sent[5]), 0));
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 3; }));
  EXPECT_EQ(heard[0].first, "B");
  EXPECT_EQ(heard[0].second.msgId, b);
  EXPECT_EQ(heard[1].first, "A");
  EXPECT_EQ(heard[1].second.errorCode, 12);
  EXPECT_EQ(heard[1].second.errorMsg, QStringLiteral("资金不足"));
  EXPECT_EQ(heard[2].first, "C");
  EXPECT_EQ(manager().pendingReplyCount(), 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(capture_.logged(QStringLiteral("SOCKET：委托下单回调")));
}

TEST_F(SocketManagerTest, AReplyForAClosedScreenIsDroppedUnrun) {
  connectAndLogin();
  auto* screen = new QObject;
  int called = 0;
  manager().sendMessage(StockOrderSendData(anOrder()), screen, [&](const OrderReply&) { ++called; });
  std::optional<OrderReply> other;
  QObject alive;
  manager().sendMessage(StockOrderSendData(anOrder()), &alive, [&](const OrderReply& reply) { other = reply; });
  ASSERT_TRUE(server_.waitForTradeFrames(0, 3));
  delete screen;
  server_.send(0, orderReply(ST_OP_ORDER, 0, 0) + orderReply(ST_OP_ORDER, 0, 0));
  ASSERT_TRUE(waitUntil([&] { return other.has_value(); }));
  EXPECT_EQ(called, 0);
  EXPECT_EQ(manager().pendingReplyCount(), 0);
}

TEST_F(SocketManagerTest, ABatchCancelCountsEveryReplyAndAMissingOneTimesOut) {
  SocketManager::Timing timing = manager().timing();
  timing.replyTimeoutMs = 300;
  manager().setTiming(timing);
  connectAndLogin();
  // As the order list does it: one counting callback per frame, all sharing
  // the count.
  struct Batch {
    int replies = 0;
    int refused = 0;
    bool loadingShown = true;
  } batch;
  const int inputs = 3;
  for (qint64 orderNo : {11, 12, 13}) {
    manager().sendMessage(StockCancelOrderSendData({kUserId, orderNo, 2, 1}), [&](const OrderReply& reply) {
      ++batch.replies;
      if (reply.errorCode != 0) ++batch.refused;
      if (batch.replies == inputs) batch.loadingShown = false;
    });
  }
  ASSERT_TRUE(server_.waitForTradeFrames(0, 4));
  const QList<QByteArray> sent = server_.tradeFrames(0);
  CancelReq second;
  second.ParseFromArray(sent[2].constData() + 16, static_cast<int>(sent[2].size()) - 16);
  EXPECT_EQ(second.orderid(), 12);
  // Replies come back out of order; the third never comes.
  server_.send(0, orderReply(ST_OP_CANCEL, second.msgid(), 0));
  server_.send(0, orderReply(ST_OP_CANCEL, msgIdOf(sent[1]), 0));
  ASSERT_TRUE(waitUntil([&] { return batch.replies == 2; }));
  EXPECT_TRUE(batch.loadingShown);
  ASSERT_TRUE(waitUntil([&] { return batch.replies == 3; }));
  EXPECT_FALSE(batch.loadingShown);
  EXPECT_EQ(batch.refused, 1);
  EXPECT_EQ(manager().pendingReplyCount(), 0);
}

TEST_F(SocketManagerTest, ALostConnectionAnswersEveryWaitingSender) {
  QSignalSpy links(&manager(), &SocketManager::linkChanged);
  connectAndLogin();
  std::optional<OrderReply> reply;
  manager().sendMessage(StockOrderSendData(anOrder()), [&](const OrderReply& answer) { reply = answer; });
  ASSERT_TRUE(server_.waitForTradeFrames(0, 2));
  server_.drop(0);
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
  EXPECT_TRUE(reply->isNoReply());
  EXPECT_EQ(reply->msgId, msgIdOf(server_.tradeFrames(0)[1]));
  // The drop is an error, then the end of the stream: closed, and a counted
  // reconnect brings the connection back.
  EXPECT_TRUE(capture_.logged(QStringLiteral("socket连接失败，重连次数0")));
  EXPECT_TRUE(capture_.logged(QStringLiteral("socket连接关闭")));
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(server_.waitForTradeFrames(1, 1));  // it logs in again
  EXPECT_EQ(ByteUtils::tradeType(server_.tradeFrames(1)[0].constData()), SYS_OP_INIT);
  ASSERT_TRUE(waitUntil([] { return manager().socketStatus() == SocketStatusConnected; }));
  EXPECT_EQ(manager().reconnectCount(), 0);
  ASSERT_EQ(links.size(), 3);
  EXPECT_EQ(links[0][0].toBool(), true);
  EXPECT_EQ(links[1][0].toBool(), false);
  EXPECT_EQ(links[2][0].toBool(), true);
}

// Drops of every kind come back by themselves after the pause; an explicit
// close does not, even with a reconnect already pending.
TEST_F(SocketManagerTest, AnExplicitCloseCancelsThePendingReconnectAndStaysClosed) {
  SocketManager::Timing timing = manager().timing();
  timing.reconnectPauseMs = 300;
  manager().setTiming(timing);
  LiveSocketControl control;
  QSignalSpy linksChanged(&control, &SocketControl::linksChanged);
  connectAndLogin();
  EXPECT_TRUE(control.isTradeUp());
  server_.drop(0);
  ASSERT_TRUE(waitUntil([] { return manager().isReconnectPending(); }));
  EXPECT_EQ(manager().socketStatus(), SocketStatusClosed);
  EXPECT_FALSE(control.isTradeUp());
  EXPECT_EQ(manager().reconnectCount(), 1);
  manager().closeSocket();
  EXPECT_FALSE(manager().isReconnectPending());
  spin(600);
  EXPECT_EQ(server_.connectionCount(), 1);
  EXPECT_EQ(linksChanged.size(), 2);  // up, down

  // connect() is explicit again; a close of a live connection is not a drop.
  manager().connect();
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(waitUntil([] { return manager().socketStatus() == SocketStatusConnected; }));
  manager().closeSocket();
  ASSERT_TRUE(server_.waitClosed(1));
  spin(600);
  EXPECT_FALSE(manager().isReconnectPending());
  EXPECT_EQ(server_.connectionCount(), 2);
  EXPECT_EQ(linksChanged.size(), 4);
}

TEST_F(SocketManagerTest, AReplacedConnectionIsClosedAndLeavesNothingBehind) {
  Counter<EventPositionRefresh> positions;
  connectAndLogin();
  OrderInfo order;
  order.set_ordertype(7);
  const QByteArray push = tradeFrame(ST_MSG_ORDER, 0, &order);
  // Status 2 asks for a reconnect; half a push trails it on the old connection.
  server_.send(0, tradeFrame(ST_OP_ORDER, 2) + push.left(10));
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(server_.waitForTradeFrames(1, 1));
  EXPECT_TRUE(server_.waitClosed(0));
  EXPECT_EQ(manager().socketStatus(), SocketStatusConnected);
  EXPECT_EQ(manager().reconnectCount(), 0);

  // A whole push on the new connection is read from a clean buffer.
  server_.send(1, push);
  server_.send(1, tradeFrame(ST_MSG_POSITION, 0));
  ASSERT_TRUE(waitUntil([&] { return positions.count == 1; }));
  EXPECT_EQ(capture_.toasts, (QStringList{kNetworkError, QStringLiteral("持仓已被管理员平仓")}));
  EXPECT_EQ(manager().socketStatus(), SocketStatusConnected);
}

TEST_F(SocketManagerTest, AnImpossibleLengthDropsTheConnectionAndTheNextOneReadsCleanly) {
  SocketManager::Timing timing = manager().timing();
  timing.reconnectPauseMs = 1000;
  manager().setTiming(timing);
  connectAndLogin();
  QByteArray bad(16, '\0');
  bad[0] = char(0x80);  // a negative body length
  bad[2] = char(ST_MSG_POSITION);
  server_.send(0, tradeFrame(SYS_HEART_BEAT, 0) + bad + tradeFrame(SYS_HEART_BEAT, 0));
  ASSERT_TRUE(server_.waitClosed(0));
  EXPECT_EQ(capture_.count(QStringLiteral("SOCKET：心跳检测")), 1);  // the frame before the bad header
  // Closed, and a counted reconnect waits out its pause.
  EXPECT_EQ(manager().socketStatus(), SocketStatusClosed);
  EXPECT_TRUE(manager().isReconnectPending());
  EXPECT_EQ(manager().reconnectCount(), 1);

  // The new connection logs in again and reads from a clean buffer.
  ASSERT_TRUE(server_.waitForConnections(2));
  ASSERT_TRUE(server_.waitForTradeFrames(1, 1));
  ASSERT_TRUE(waitUntil([] { return manager().socketStatus() == SocketStatusConnected; }));
  EXPECT_EQ(manager().reconnectCount(), 0);
  server_.send(1, tradeFrame(SYS_HEART_BEAT, 0));
  ASSERT_TRUE(waitUntil([&] { return capture_.count(QStringLiteral("SOCKET：心跳检测")) == 2; }));
}

// A listener on 127.0.0.1 that never accepts, with its accept queue filled,
// so that the kernel drops every further connection handshake.
class FullListener {
 public:
  FullListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 0) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~FullListener() {
    for (QTcpSocket* filler : fillers_) delete filler;
    if (fd_ >= 0) ::close(fd_);
  }
  quint16 port() const { return port_; }

  // Connects until a handshake stays unanswered.
  bool fill() {
    if (port_ == 0) return false;
    for (int i = 0; i < 8; ++i) {
      auto* filler = new QTcpSocket;
      fillers_.append(filler);
      filler->connectToHost(QHostAddress::LocalHost, port_);
      if (!filler->waitForConnected(200)) return true;
    }
    return false;
  }

 private:
  int fd_ = -1;
  quint16 port_ = 0;
  QList<QTcpSocket*> fillers_;
};

TEST_F(SocketManagerTest, AnAttemptThatTimesOutChangesNothing) {
  SocketManager::Timing timing = manager().timing();
  timing.connectTimeoutMs = 50;
  manager().setTiming(timing);
  // A loopback listener whose accept queue is full drops further handshakes,
  // so the attempt hangs until the time-out ends it.
  FullListener listener;
  ASSERT_TRUE(listener.fill());
  ServerEndpoints::current().tradeSocketHost = QStringLiteral("127.0.0.1");
  ServerEndpoints::current().tradeSocketPort = listener.port();
  manager().connect();
  ASSERT_TRUE(waitUntil([] { return !manager().isConnecting(); }));
  EXPECT_FALSE(manager().socketStatus().has_value());
  EXPECT_TRUE(capture_.toasts.isEmpty());
}

// A flood of pushes: 100,000 forced-close notices, each asking for its toast.
class SocketFloodTest : public SocketManagerTest {
 protected:
  static constexpr int kPushes = 100000;

  // Counts the toasts asked for and passes them on to the overlay.
  struct CountingTools : platform::Toaster {
    QStringList asked;
    void show(const QString& text, const QString& kind) override {
      asked.append(text);
      platform::Toaster::show(text, kind);
    }
  };

  void SetUp() override {
    SocketManagerTest::SetUp();
    host_.resize(800, 600);
    overlay_ = new platform::Overlay(&host_);
    host_.show();
    QObject::connect(overlay_, &platform::Overlay::toastShown, overlay_, [this](const QString& text) { shown_.append(text); });
    auto tools = std::make_unique<CountingTools>();
    tools_ = tools.get();
    platform::Get::put<platform::Toaster>(std::move(tools));
  }

  static QString memo(int i) { return QStringLiteral("强平 %1").arg(i); }

  static QByteArray flood() {
    QByteArray bytes;
    for (int i = 1; i <= kPushes; ++i) {
      OrderInfo order;
      order.set_orderstatus(5);
      order.set_ordermemo(memo(i).toStdString());
      bytes += tradeFrame(ST_MSG_ORDER, 0, &order);
    }
    return bytes;
  }

  qsizetype handled() const { return tools_->asked.size(); }
  const QStringList& asked() const { return tools_->asked; }

  QWidget host_;
  platform::Overlay* overlay_ = nullptr;
  CountingTools* tools_ = nullptr;
  QStringList shown_;
};

// Over a real connection: every push is handled in order, a few toasts show
// (the latest last), the log sums the burst up, and timers keep running
// while the flood is read.
TEST_F(SocketFloodTest, AFloodShowsAFewToastsAndLogsAFewLines) {
  connectAndLogin();
  QList<qsizetype> handledAtTicks;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { handledAtTicks.append(handled()); });
  ticker.start(10);
  server_.send(0, flood());
  ASSERT_TRUE(waitUntil([&] { return handled() == kPushes; }, 60000)) << handled();
  ticker.stop();
  EXPECT_EQ(asked().first(), memo(1));
  EXPECT_EQ(asked().last(), memo(kPushes));
  EXPECT_TRUE(std::any_of(handledAtTicks.begin(), handledAtTicks.end(),
                          [](qsizetype n) { return n > 0 && n < kPushes; }));

  ASSERT_TRUE(waitUntil([&] { return overlay_->currentToast() == memo(kPushes); }));
  EXPECT_LE(shown_.size(), 60);  // one per hold at most, over however long the flood took
  EXPECT_EQ(shown_.first(), memo(1));

  const QString line = QStringLiteral("SOCKET：刷新委托消息");
  EXPECT_EQ(capture_.count(line), BurstLog::kShownPerBurst);
  EXPECT_TRUE(waitUntil([&] { return capture_.logged(BurstLog::summary(line, kPushes - BurstLog::kShownPerBurst)); },
                        3 * BurstLog::kQuietMs));
}

// One chunk holding the whole flood: the receive path hands out frames for a
// slice and then yields, so a zero-timer posted before the chunk arrived
// fires before the chunk's last frame is handled; order is kept throughout.
TEST_F(SocketFloodTest, AChunkOfAFloodIsHandledInSlicesInOrder) {
  connectAndLogin();
  qsizetype handledWhenTimerFired = -1;
  QTimer::singleShot(0, overlay_, [&] { handledWhenTimerFired = handled(); });
  manager().socketOnMessage(flood());
  EXPECT_GT(handled(), 0);
  EXPECT_LT(handled(), kPushes);  // the rest waits for later turns of the loop
  ASSERT_TRUE(waitUntil([&] { return handled() == kPushes; }, 60000)) << handled();
  EXPECT_GE(handledWhenTimerFired, 0);
  EXPECT_LT(handledWhenTimerFired, kPushes);
  for (int i = 0; i < kPushes; i += 9973) EXPECT_EQ(asked()[i], memo(i + 1));
  EXPECT_EQ(asked().last(), memo(kPushes));
}

// The server ends the connection right after a flood: every frame it sent
// is still handled, and only then does the socket close.
TEST_F(SocketFloodTest, FramesReceivedBeforeTheEndAreHandledBeforeTheClose) {
  connectAndLogin();
  qsizetype handledAtClose = -1;
  QObject::connect(&manager(), &SocketManager::linkChanged, overlay_, [&](bool up) {
    if (!up) handledAtClose = handled();
  });
  server_.send(0, flood());
  server_.drop(0);
  ASSERT_TRUE(waitUntil([&] { return handledAtClose >= 0; }, 60000)) << handled();
  EXPECT_EQ(handledAtClose, kPushes);
  EXPECT_EQ(manager().socketStatus(), SocketStatusClosed);
}

}  // namespace
