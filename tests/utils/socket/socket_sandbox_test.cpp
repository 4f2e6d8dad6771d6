// Both socket channels against the sandbox's real servers: the trade login
// with a signed-in token, an order and its reply, the pushes that follow, a
// notice and an expired session; quotes for a subscribed key; both channels
// coming back by themselves after the server drops them or garbles the
// stream, and staying closed after an explicit close or a session's end;
// a returning start's session reaching both the business API and the trade
// socket until it ends.
#include <gtest/gtest.h>

#include <cmath>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUrlQuery>

#include "platform/get.h"
#include "services/bean/req_socket_order.h"
#include "socket_test_support.h"
#include "support/fresh_channels.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "utils/common/server_endpoints.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/http_manager.h"
#include "utils/session/session.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/live_socket_control.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

namespace {

using sandbox_test::Json;
using socket_test::Counter;
using testing_support::waitUntil;

struct Stock {
  qint64 id = 0;
  double preClose = 0;
  QString innerCode;
};

class SocketSandboxTest : public ::testing::Test {
 protected:
  testing_support::FreshChannels channels_;  // first in, last out

  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << qPrintable(sandbox_.error());
    envelope_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(envelope_.token.isEmpty());
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-socket-sandbox-%1").arg(QCoreApplication::applicationPid()));
    SharedPrefs::set(PrefKeys::token, envelope_.token);
    SharedPrefs::set(PrefKeys::userId, envelope_.uid);
    SharedPrefs::set(PrefKeys::isDelayMarket, false);
    ServerEndpoints& endpoints = ServerEndpoints::current();
    endpoints.tradeSocketHost = endpoints.marketSocketHost = QStringLiteral("127.0.0.1");
    endpoints.tradeSocketPort = sandbox_.tradeSocketPort();
    endpoints.marketSocketPort = sandbox_.marketSocketPort();
    SocketManager::Timing timing;
    timing.debounceMs = 100;
    timing.fireDelayMs = 20;
    timing.reconnectPauseMs = kPauseMs;
    SocketManager::getInstance().setTiming(timing);
    MQSocketManager::Timing mqTiming;
    mqTiming.reconnectPauseMs = kPauseMs;
    MQSocketManager::getInstance().setTiming(mqTiming);
  }

  // The shortened pause before a reconnect.
  static constexpr int kPauseMs = 300;

  Json status() { return http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/socket/status")).json; }
  int tradeLogins() { return status()["trade"]["logins"].get<int>(); }
  int tradeConnections() { return status()["trade"]["connections"].get<int>(); }
  int marketConnections() { return static_cast<int>(status()["market"]["connections"].size()); }
  QStringList marketKeys() {
    QStringList keys;
    const Json now = status();
    for (const Json& connection : now["market"]["connections"])
      for (const Json& key : connection["keys"]) keys.append(QString::fromStdString(key.get<std::string>()));
    return keys;
  }

  // An order above the market that fills at once; its reply.
  std::optional<OrderReply> placeOrder(const Stock& stock) {
    trade_socket::StockOrderInfo order;
    order.stockId = stock.id;
    order.qty = 100;
    order.price = std::round(stock.preClose * 150) / 100;  // on the cent step of the market
    order.userId = envelope_.uid;
    order.direction = 1;
    order.operatorNo = envelope_.uid;
    order.orderType = 5;
    std::optional<OrderReply> reply;
    SocketManager::getInstance().sendMessage(StockOrderSendData(order),
                                             [&](const OrderReply& answer) { reply = answer; });
    waitUntil([&] { return reply.has_value(); }, 10000);
    return reply;
  }

  Json control(const char* name, const Json& body = Json::object()) {
    return http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/") + QString::fromLatin1(name), body).json;
  }

  // A listed Shanghai/Shenzhen stock.
  Stock chinaStock() {
    const sandbox_test::HttpReply list =
        http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/index"), Json::object(), envelope_);
    for (const Json& group : list.json["data"])
      if (group["id"] == 3)
        for (const Json& stock : group["stockList"])
          if (stock["state"] == 1)
            return {stock["id"].get<qint64>(), stock["closePrice"].get<double>(),
                    QString::fromStdString(stock["innerCode"].get<std::string>())};
    return {};
  }

  // Quotes every 100 ms, the market socket connected and a listed stock's key
  // bound until its first quote is heard; each quote heard lands in heard_.
  void quoteOnTheMarketSocket(Stock& stock) {
    ASSERT_TRUE(control("socket/quote-rate", Json{{"ms", 100}})["ok"].get<bool>());
    stock = chinaStock();
    ASSERT_FALSE(stock.innerCode.isEmpty());
    heardSub_ = eventbus().on<EventMarket>(&heardContext_, [this](const EventMarket& e) {
      e.forEachQuote([this](const HqMsg::YsHqInfo& quote) { heard_.insert(QString::fromStdString(quote.contractno1())); });
    });
    MQSocketManager& mq = MQSocketManager::getInstance();
    mq.connect();
    ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::connect; }, 10000));
    mq.addRoutingKey({stock.innerCode});
    ASSERT_TRUE(waitUntil([&] { return heard_.contains(stock.innerCode); }, 10000));
  }

  // Connects and waits for the server's login reply (it starts the heartbeat).
  void logIn() {
    SocketManager::getInstance().connect();
    ASSERT_TRUE(waitUntil([] { return SocketManager::getInstance().isHeartBeatRunning(); }, 10000));
  }

  testing_support::TempRoots roots_;
  testing_support::SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  sandbox_test::Envelope envelope_;
  socket_test::Capture capture_;
  QObject heardContext_;
  QSet<QString> heard_;
  Subscription heardSub_;
};

TEST_F(SocketSandboxTest, AnOrderIsAnsweredThroughItsCallbackAndItsPushesRefreshOnce) {
  Counter<EventOrderRefresh> orders;
  Counter<EventPositionRefresh> positions;
  Counter<EventAssetRefresh> assets;
  logIn();
  const Stock stock = chinaStock();
  ASSERT_GT(stock.id, 0);

  trade_socket::StockOrderInfo order;
  order.stockId = stock.id;
  order.qty = 100;
  order.price = std::round(stock.preClose * 150) / 100;  // above the market, on the cent: fills at once
  order.userId = envelope_.uid;
  order.direction = 1;
  order.operatorNo = envelope_.uid;
  order.orderType = 5;
  std::optional<OrderReply> reply;
  SocketManager::getInstance().sendMessage(StockOrderSendData(order), [&](const OrderReply& answer) { reply = answer; });
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }, 10000));
  EXPECT_EQ(reply->errorCode, 0) << reply->errorMsg.toStdString();
  EXPECT_GT(reply->orderId, 0);

  ASSERT_TRUE(waitUntil([&] { return orders.count && positions.count && assets.count; }, 10000));
  testing_support::spin(300);
  EXPECT_EQ(orders.count, 1);  // the order and state pushes of one fill
  EXPECT_EQ(positions.count, 1);
  EXPECT_EQ(assets.count, 1);
  EXPECT_TRUE(capture_.logged(QStringLiteral("SOCKET：刷新委托消息")));
}

TEST_F(SocketSandboxTest, ANoticeAndAnExpiredSessionArrive) {
  Counter<EventMessageRefresh> messages;
  logIn();
  ASSERT_TRUE(control("socket/notice")["ok"].get<bool>());
  ASSERT_TRUE(waitUntil([&] { return messages.count == 1; }, 10000));
  SharedPrefs::set(PrefKeys::emailLogin, false);
  ASSERT_TRUE(control("socket/expire")["ok"].get<bool>());
  ASSERT_TRUE(waitUntil([&] { return capture_.toasts.contains(QStringLiteral("登录过期，请重新登录")); }, 10000));
}

TEST_F(SocketSandboxTest, ASubscribedKeyGetsItsQuotes) {
  ASSERT_TRUE(control("socket/quote-rate", Json{{"ms", 100}})["ok"].get<bool>());
  const Stock stock = chinaStock();
  ASSERT_FALSE(stock.innerCode.isEmpty());
  QObject context;
  QSet<QString> heard;
  auto sub = eventbus().on<EventMarket>(&context, [&](const EventMarket& e) {
    e.forEachQuote([&](const HqMsg::YsHqInfo& quote) { heard.insert(QString::fromStdString(quote.contractno1())); });
  });
  MQSocketManager& mq = MQSocketManager::getInstance();
  mq.connect();
  ASSERT_TRUE(waitUntil([&] { return heard.contains(QStringLiteral("000001_XSHG")); }, 10000));  // an index key
  EXPECT_FALSE(heard.contains(stock.innerCode));
  mq.addRoutingKey({stock.innerCode});
  ASSERT_TRUE(waitUntil([&] { return heard.contains(stock.innerCode); }, 10000));

  // The server drops the connection: the channel notices and a reconnect
  // restores the page's key.
  ASSERT_TRUE(control("socket/drop", Json{{"which", "market"}})["ok"].get<bool>());
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::close; }, 10000));
  heard.clear();
  mq.reconnect();
  ASSERT_TRUE(waitUntil([&] { return heard.contains(stock.innerCode); }, 10000));
  EXPECT_EQ(mq.homeKeys(), QStringList{stock.innerCode});
}

// The server's test controls on each channel: the client comes back by
// itself within the pause (plus slack for a loaded machine).
struct Fault {
  const char* name;
  const char* control;
};
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

class SocketComesBackTest : public SocketSandboxTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(SocketComesBackTest, TheTradeSocketLogsInAgainAndALaterOrderGetsItsReply) {
  logIn();
  ASSERT_TRUE(waitUntil([&] { return tradeLogins() == 1; }, 10000));
  const Stock stock = chinaStock();
  ASSERT_GT(stock.id, 0);
  SocketManager& trade = SocketManager::getInstance();
  ASSERT_TRUE(control(GetParam().control, Json{{"which", "trade"}})["ok"].get<bool>());
  ASSERT_TRUE(waitUntil([&] { return trade.socketStatus() != SocketStatusConnected; }, 10000));
  EXPECT_TRUE(trade.isReconnectPending());
  EXPECT_EQ(trade.reconnectCount(), 1);
  ASSERT_TRUE(waitUntil([&] { return tradeLogins() == 2; }, kPauseMs + 10000));
  ASSERT_TRUE(waitUntil([&] { return trade.isHeartBeatRunning(); }, 10000));  // the login reply came
  EXPECT_EQ(trade.reconnectCount(), 0);
  EXPECT_EQ(tradeConnections(), 1);

  const std::optional<OrderReply> reply = placeOrder(stock);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->errorCode, 0) << reply->errorMsg.toStdString();
  EXPECT_GT(reply->orderId, 0);

  // An explicit close is not a drop: the server sees no new connection.
  trade.closeSocket();
  ASSERT_TRUE(waitUntil([&] { return tradeConnections() == 0; }, 10000));
  testing_support::spin(kPauseMs * 2);
  EXPECT_FALSE(trade.isReconnectPending());
  EXPECT_EQ(tradeConnections(), 0);
  EXPECT_EQ(tradeLogins(), 2);
}

TEST_P(SocketComesBackTest, TheMarketSocketBindsItsKeysAgainAndQuotesFlow) {
  Stock stock;
  ASSERT_NO_FATAL_FAILURE(quoteOnTheMarketSocket(stock));
  MQSocketManager& mq = MQSocketManager::getInstance();

  ASSERT_TRUE(control(GetParam().control, Json{{"which", "market"}})["ok"].get<bool>());
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::close; }, 10000));
  EXPECT_TRUE(mq.isReconnectPending());
  heard_.clear();
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::connect; }, kPauseMs + 10000));
  // The new connection holds the keys again, and their quotes arrive.
  ASSERT_TRUE(waitUntil([&] { return marketKeys().contains(stock.innerCode); }, 10000));
  EXPECT_TRUE(marketKeys().contains(QStringLiteral("000001_XSHG")));
  ASSERT_TRUE(waitUntil([&] { return heard_.contains(stock.innerCode); }, 10000));
  EXPECT_EQ(mq.reconnectCount(), 0);
  EXPECT_EQ(marketConnections(), 1);

  // disconnect() is not a drop.
  mq.disconnect();
  ASSERT_TRUE(waitUntil([&] { return marketConnections() == 0; }, 10000));
  testing_support::spin(kPauseMs * 2);
  EXPECT_FALSE(mq.isReconnectPending());
  EXPECT_EQ(marketConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, SocketComesBackTest,
                         ::testing::Values(Fault{"drop", "socket/drop"}, Fault{"corrupt", "socket/corrupt"}),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// A server that hangs without closing: the connection looks open, but
// quotes and replies stop. The channels notice and come back by themselves.
class SocketStallTest : public SocketSandboxTest {
 protected:
  void SetUp() override {
    SocketSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    SocketManager::Timing timing = SocketManager::getInstance().timing();
    timing.heartbeatMs = kHeartbeatMs;
    timing.stallTimeoutMs = kStallMs;
    SocketManager::getInstance().setTiming(timing);
    MQSocketManager::Timing mqTiming = MQSocketManager::getInstance().timing();
    mqTiming.stallTimeoutMs = kStallMs;
    MQSocketManager::getInstance().setTiming(mqTiming);
  }
  void TearDown() override {
    SocketManager::getInstance().closeSocket();
    MQSocketManager::getInstance().disconnect();
    MQSocketManager::getInstance().setSessionGate({});
    SocketManager::getInstance().setTiming({});
    MQSocketManager::getInstance().setTiming({});
  }

  // How long the market line may be silent while a market trades.
  static void setSilence(int ms) {
    MQSocketManager::Timing timing = MQSocketManager::getInstance().timing();
    timing.silenceTimeoutMs = ms;
    MQSocketManager::getInstance().setTiming(timing);
  }
  // The shell's answer to whether a subscribed market trades now, and how
  // often the socket asked.
  void trading(const bool* open) {
    MQSocketManager::getInstance().setSessionGate([this, open](const QStringList& keys) {
      ++asked_;
      askedKeys_ = keys;
      return *open;
    });
  }
  int asked_ = 0;
  QStringList askedKeys_;

  static constexpr int kHeartbeatMs = 200;
  static constexpr int kStallMs = 400;

  int heartbeatsAnswered() { return status()["trade"]["heartbeats"].get<int>(); }
  bool stall(const char* which, bool partial) {
    return control("socket/stall", Json{{"which", which}, {"partial", partial}})["ok"].get<bool>();
  }
};

TEST_F(SocketStallTest, ATradeServerThatHangsIsDroppedAndTheSocketLogsInAgain) {
  struct Case {
    const char* name;
    bool partial;
    int heartbeatMs;
    const char* why;  // what the log says
  };
  const Case cases[] = {
      // Silent: only the unanswered heartbeat tells.
      {"silent", false, kHeartbeatMs, "heartbeat"},
      // In the middle of a frame it never finishes; heartbeats too far apart
      // to tell first.
      {"partial frame", true, 60000, "unfinished"},
  };
  SocketManager& trade = SocketManager::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SocketManager::Timing timing = trade.timing();
    timing.heartbeatMs = c.heartbeatMs;
    trade.setTiming(timing);
    trade.closeSocket();
    capture_.lines.clear();
    logIn();
    const int logins = tradeLogins();
    if (c.heartbeatMs == kHeartbeatMs) {
      // Answered heartbeats keep the connection, however long it lasts:
      // three more heartbeats than the stall time-out allows without answers.
      const int answered = heartbeatsAnswered();
      ASSERT_TRUE(waitUntil([&] { return heartbeatsAnswered() >= answered + 3; }, 30000));
      ASSERT_EQ(trade.socketStatus(), SocketStatusConnected);
      EXPECT_EQ(tradeLogins(), logins);
    }

    ASSERT_TRUE(stall("trade", c.partial));
    ASSERT_TRUE(waitUntil([&] { return trade.socketStatus() != SocketStatusConnected; }, 10000));
    const QStringList said = capture_.lines.filter(QStringLiteral("socket无响应："));
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.first().contains(QLatin1String(c.why))) << said.first().toStdString();
    // It comes back on a new connection and logs in there; the hung one is gone.
    ASSERT_TRUE(waitUntil([&] { return tradeLogins() == logins + 1; }, kPauseMs + 10000));
    ASSERT_TRUE(waitUntil([&] { return trade.isHeartBeatRunning(); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return tradeConnections() == 1; }, 10000));
  }
}

TEST_F(SocketStallTest, AnOrderWithoutAReplyFailsAndTheTradeSocketComesBack) {
  // Heartbeats too far apart to tell first: the missing reply does.
  SocketManager& trade = SocketManager::getInstance();
  SocketManager::Timing timing = trade.timing();
  timing.heartbeatMs = 60000;
  timing.replyTimeoutMs = 500;
  trade.setTiming(timing);
  logIn();
  const Stock stock = chinaStock();
  ASSERT_GT(stock.id, 0);
  ASSERT_TRUE(stall("trade", false));

  trade_socket::StockOrderInfo order;
  order.stockId = stock.id;
  order.qty = 100;
  order.price = stock.preClose;
  order.userId = envelope_.uid;
  order.direction = 1;
  order.operatorNo = envelope_.uid;
  order.orderType = 5;
  std::optional<OrderReply> reply;
  trade.sendMessage(StockOrderSendData(order), [&](const OrderReply& answer) { reply = answer; });
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }, 10000));
  EXPECT_TRUE(reply->isNoReply());
  ASSERT_TRUE(waitUntil([&] { return tradeLogins() == 2; }, kPauseMs + 10000));
  ASSERT_TRUE(waitUntil([&] { return trade.isHeartBeatRunning(); }, 10000));
  EXPECT_EQ(trade.socketStatus(), SocketStatusConnected);
}

TEST_F(SocketStallTest, AMarketFrameLeftUnfinishedDropsTheChannelAndQuotesFlowAgain) {
  Stock stock;
  ASSERT_NO_FATAL_FAILURE(quoteOnTheMarketSocket(stock));
  MQSocketManager& mq = MQSocketManager::getInstance();

  ASSERT_TRUE(stall("market", true));
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::close; }, 10000));
  EXPECT_TRUE(capture_.lines.filter(QStringLiteral("行情socket无响应：")).size() > 0);
  heard_.clear();
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::connect; }, kPauseMs + 10000));
  ASSERT_TRUE(waitUntil([&] { return heard_.contains(stock.innerCode); }, 10000));
  ASSERT_TRUE(waitUntil([&] { return marketConnections() == 1; }, 10000));
}

// A market line on which nothing comes while a subscribed market trades is
// dead though it looks open: quotes keep it, silence for the silence period
// drops it, and it comes back with its keys.
TEST_F(SocketStallTest, AMarketLineSilentWhileAMarketTradesIsDroppedAndComesBack) {
  EXPECT_EQ(MQSocketManager::Timing{}.silenceTimeoutMs, 60000);
  MQSocketManager& mq = MQSocketManager::getInstance();
  const bool open = true;
  trading(&open);
  // Fifteen quote rounds to a period: a loaded machine never leaves a gap
  // that long between two of them.
  setSilence(1500);
  Stock stock;
  ASSERT_NO_FATAL_FAILURE(quoteOnTheMarketSocket(stock));
  // Quotes keep the line, period after period.
  ASSERT_TRUE(waitUntil([&] { return asked_ >= 3; }, 30000));
  EXPECT_EQ(askedKeys_, mq.indexKeys() + QStringList{stock.innerCode});
  ASSERT_EQ(mq.connectStatus(), ConnectStatusEnum::connect);
  EXPECT_EQ(marketConnections(), 1);
  EXPECT_TRUE(capture_.lines.filter(QStringLiteral("行情socket无响应：")).isEmpty());

  ASSERT_TRUE(stall("market", false));
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::close; }, 30000));
  const QStringList said = capture_.lines.filter(QStringLiteral("行情socket无响应："));
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said.first().contains(QLatin1String("no quote"))) << said.first().toStdString();
  heard_.clear();
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::connect; }, kPauseMs + 10000));
  ASSERT_TRUE(waitUntil([&] { return heard_.contains(stock.innerCode); }, 10000));
  ASSERT_TRUE(waitUntil([&] { return marketConnections() == 1; }, 10000));
}

// Outside every trading session a closed market explains the silence: the
// line is kept period after period. Once a market opens, the silence counts
// from there, and a line still silent then is dropped and comes back.
TEST_F(SocketStallTest, OutsideEverySessionASilentMarketLineIsKeptUntilAMarketOpens) {
  MQSocketManager& mq = MQSocketManager::getInstance();
  bool open = false;
  trading(&open);
  setSilence(300);
  Stock stock;
  ASSERT_NO_FATAL_FAILURE(quoteOnTheMarketSocket(stock));
  ASSERT_TRUE(stall("market", false));
  const int before = asked_;
  // Three whole silent periods go by.
  ASSERT_TRUE(waitUntil([&] { return asked_ >= before + 3; }, 30000));
  EXPECT_EQ(mq.connectStatus(), ConnectStatusEnum::connect);
  EXPECT_FALSE(mq.isReconnectPending());
  EXPECT_EQ(marketConnections(), 1);
  EXPECT_TRUE(capture_.lines.filter(QStringLiteral("行情socket无响应：")).isEmpty());

  open = true;
  const int opened = asked_;
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::close; }, 30000));
  // The check that finds the market open starts its period; the next one drops.
  EXPECT_EQ(asked_, opened + 2);
  heard_.clear();
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::connect; }, kPauseMs + 10000));
  ASSERT_TRUE(waitUntil([&] { return heard_.contains(stock.innerCode); }, 10000));
  ASSERT_TRUE(waitUntil([&] { return marketConnections() == 1; }, 10000));
}

// An expired session (status 3 while signed in by e-mail) ends through the
// Session: both sockets close and neither comes back.
TEST_F(SocketSandboxTest, AnExpiredSessionClosesBothSocketsForGood) {
  Session& session = platform::Get::put<Session>();
  platform::Get::put<SocketControl>(std::unique_ptr<SocketControl>(std::make_unique<LiveSocketControl>()));
  QSignalSpy ended(&session, &Session::ended);
  Counter<EventLoginOutRefresh> logouts;
  SharedPrefs::set(PrefKeys::emailLogin, true);
  logIn();
  MQSocketManager& mq = MQSocketManager::getInstance();
  mq.connect();
  ASSERT_TRUE(waitUntil([&] { return mq.connectStatus() == ConnectStatusEnum::connect; }, 10000));

  ASSERT_TRUE(control("socket/expire")["ok"].get<bool>());
  ASSERT_TRUE(waitUntil([&] { return logouts.count == 1; }, 10000));
  ASSERT_EQ(ended.size(), 1);
  EXPECT_EQ(ended[0][0].value<Session::EndReason>(), Session::EndReason::SocketExpired);
  EXPECT_EQ(SocketManager::getInstance().socketStatus(), SocketStatusClosed);
  EXPECT_EQ(mq.connectStatus(), ConnectStatusEnum::close);
  ASSERT_TRUE(waitUntil([&] { return tradeConnections() == 0 && marketConnections() == 0; }, 10000));
  testing_support::spin(kPauseMs * 2);
  EXPECT_EQ(tradeConnections(), 0);
  EXPECT_EQ(marketConnections(), 0);
  EXPECT_EQ(tradeLogins(), 1);
  platform::Get::remove<SocketControl>();
  platform::Get::remove<Session>();
}

// A returning start: the preferences hold the token and user id of the last
// run and nobody signs in. The session restored from them is what the
// business API's envelope and the trade socket's login carry; once it has
// ended, neither carries them any more, though the stored token stays.
TEST_F(SocketSandboxTest, AReturningStartSendsTheRestoredSessionUntilItEnds) {
  ServerEndpoints::current().businessApiBaseUrl = sandbox_.businessUrl().toString();
  SharedPrefs::set(PrefKeys::emailLogin, true);
  Session& session = platform::Get::put<Session>();
  platform::Get::put<SocketControl>(std::unique_ptr<SocketControl>(std::make_unique<LiveSocketControl>()));
  const QString path = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");
  QObject context;
  const auto postAndRead = [&] {
    HttpManager::getInstance().post(&context, path, false, nullptr, [](const HttpManager::Json&) {});
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), path);
    Json body;
    waitUntil([&] {
      const Json last = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/request"), query).json;
      if (last.contains("json")) body = last["json"];
      return !body.is_null();
    }, 10000);
    return body;
  };

  const Json before = postAndRead();
  EXPECT_EQ(before["token"], envelope_.token.toStdString());
  EXPECT_EQ(before["uid"], envelope_.uid);
  logIn();  // the server answers the login: it took the token
  EXPECT_EQ(tradeLogins(), 1);

  session.end(Session::EndReason::SocketExpired);
  EXPECT_EQ(Session::credentials().userId, std::nullopt);
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::token), envelope_.token);
  ASSERT_TRUE(waitUntil([&] { return tradeConnections() == 0; }, 10000));
  http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object());

  const Json after = postAndRead();
  EXPECT_EQ(after["token"], "");
  EXPECT_EQ(after["uid"], 0);
  SocketManager::getInstance().connect();
  ASSERT_TRUE(waitUntil([&] { return tradeConnections() == 1; }, 10000));
  testing_support::spin(200);
  EXPECT_EQ(status()["trade"]["frames"], 0) << "no login frame without a session";
  SocketManager::getInstance().closeSocket();
  platform::Get::remove<SocketControl>();
  platform::Get::remove<Session>();
  ServerEndpoints::current().businessApiBaseUrl.clear();
}

}  // namespace
