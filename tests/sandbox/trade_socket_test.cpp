// The trade socket of the sandbox, spoken to with frames written by hand:
// login by token, heartbeats, orders and cancels with their replies, the
// pushes that follow, refusals of other users' units, and the controls.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <functional>
#include <string>

#include "services/protobuf/OmsTradeApi.pb.h"
#include "socket_wire.h"
#include "support/demo_account.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::HttpReply;
using sandbox_test::Json;
using socket_wire::Client;
using socket_wire::TradeIn;
using testing_support::SandboxProcess;

// Goes into the login body and into the user, unit and operator fields of the requests the tests
// send for the demo user.
constexpr qint64 kDemoUser = testing_support::kDemoUserId;
// The number that order pushes are expected to carry as their unit, although orderBody puts the
// user id in the request's unit field.
constexpr qint64 kDemoUnit = testing_support::kDemoAccountNumber;

// ConnRequest written out field by field: 1 clientId, 2 mode, 3 token.
QByteArray loginBody(qint64 userId, const QString& token) {
  // The length written before the token counts bytes, so it has to be taken from the encoded text
  // and not from the QString.
  const QByteArray text = token.toUtf8();
  // Each tag byte is the field number times eight plus the wire type: 0x08 is field 1 as a varint,
  // 0x10 is field 2 as a varint with the value 1 behind it, and 0x1a is field 3 with a length in
  // front. An empty token is still written, as a field of length zero, which the "no token" login
  // relies on.
  return QByteArray("\x08", 1) + socket_wire::varint(quint64(userId)) + QByteArray("\x10\x01", 2) + QByteArray("\x1a", 1) +
         socket_wire::varint(quint64(text.size())) + text;
}

// What chinaStock answers. The id stays 0 when no stock matched.
struct Stock {
  qint64 id = 0;
  double preClose = 0;
};

// A listed stock with its lot, from the stock list and its trading rules.
struct Listed {
  // All three stay zero when nothing matched, so callers assert a lot or an id before they build
  // an order from it.
  qint64 id = 0;
  double preClose = 0;
  qint64 lot = 0;
};

// GoogleTest builds a new fixture object for each test, so each one has its own sandbox process,
// sign-in and counters. The exact counts checked below, such as one login and three frames, depend
// on that.
class TradeSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test goes on without a started
    // sandbox and a signed-in user.
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    envelope_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(envelope_.token.isEmpty());
    // The tests log in with kDemoUser and this token together, and the socket refuses a token
    // paired with another id, so the two must agree from the start.
    ASSERT_EQ(envelope_.uid, kDemoUser);
  }

  // A listed Shanghai/Shenzhen stock (lot 100, daily limit 10 or 20 per cent).
  Stock chinaStock() {
    // The reply keeps a name because the loops below hold references into its JSON. The first
    // stock in state 1 is taken, and its closePrice serves as the previous close from which the
    // tests derive prices beyond the daily limits.
    const HttpReply list = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/index"));
    for (const Json& group : list.json["data"])
      if (group["id"] == 3)
        for (const Json& stock : group["stockList"])
          if (stock["state"] == 1) return {stock["id"].get<qint64>(), stock["closePrice"].get<double>()};
    return {};
  }

  // The first listed stock of the market group (1 Hong Kong, 3
  // Shanghai/Shenzhen) with the stock type whose close is below `under`, and
  // that `usable` takes.
  Listed listed(int group, int stockType, double under, const std::function<bool(qint64 id)>& usable = {}) {
    // The list gives the stock and its close but the lot comes from a second request, which is
    // sent just for the stock that is finally chosen.
    const HttpReply list = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/index"));
    for (const Json& each : list.json["data"]) {
      if (each["id"] != group) continue;
      for (const Json& stock : each["stockList"]) {
        // The bound is strict: with `under` at 50 a close of 49.99 passes and 50.00 does not.
        // These checks read data already fetched, so they run before `usable`.
        if (stock["state"] != 1 || stock["stockType"] != stockType || stock["closePrice"].get<double>() >= under) continue;
        const qint64 id = stock["id"].get<qint64>();
        // The predicates passed in by the tests send an HTTP request for each stock they are asked
        // about, so they come after the plain checks. An empty function accepts the stock.
        if (usable && !usable(id)) continue;
        const Json rules = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/trade/queryMinChange"),
                                      Json{{"id", std::to_string(id)}}, envelope_)
                               .json["data"];
        return {id, stock["closePrice"].get<double>(), rules["handsnum"].get<qint64>()};
      }
    }
    return {};
  }
  // The demo user's sellable quantity of the stock (0 when not held).
  qint64 sellable(qint64 stockId) {
    // Asks the server anew on each call, so it can be polled with waitUntil until a fill shows up
    // in the holding.
    const Json held = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/queryStockHolding"),
                                 Json::object(), envelope_)
                          .json["data"];
    for (const Json& position : held)
      if (position["stockId"] == stockId) return position["availableCount"].get<qint64>();
    return 0;
  }
  // An algorithmic order of the demo user, started now for half an hour.
  Json algo(int algoType, qint64 stockId, int priceType, const std::string& price, qint64 qty, int tradeType,
            const Json& triggerPrice = nullptr) {
    // The stock id travels as text in `name`, and quantity and price are text as well, which lets
    // a test send prices like "nan". The ">" trigger is set for type 3 alone. The whole reply is
    // returned so that callers can check both its code and its message.
    return http_
        .post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/algo/algoTrade"),
              Json{{"algoType", algoType}, {"name", std::to_string(stockId)}, {"startTime", nullptr},
                   {"endTime", nullptr}, {"priceType", priceType}, {"price", price}, {"num", std::to_string(qty)},
                   {"tradeType", tradeType}, {"trigger", algoType == 3 ? Json(">") : Json(nullptr)},
                   {"triggerPrice", triggerPrice}},
              envelope_)
        .json;
  }
  // Places a limit order and answers its reply.
  OrderResp order(Client& client, qint64 msgId, qint64 stockId, int direction, qint64 qty, double price) {
    // The reply comes back with the same frame type as the request. Callers pass a new msgId for
    // each order, and direction is 1 to buy and 2 to sell.
    client.send(socket_wire::tradeFrame(12, orderBody(msgId, kDemoUser, stockId, direction, qty, price)));
    const auto reply = client.take(12);
    return replyOf(reply);
  }

  // Succeeds only when a login reply arrives with status 0. It may be called for several clients,
  // since the same token can hold more than one connection at a time.
  bool login(Client& client) {
    if (!client.connectTo(sandbox_.tradeSocketPort())) return false;
    client.send(socket_wire::tradeFrame(1, loginBody(kDemoUser, envelope_.token)));
    const auto reply = client.take(1);
    return reply && reply->status == 0;
  }

  // One id fills the unit, operator and user fields, so the body is consistent by construction. A
  // test that needs a mismatch or a missing field parses these bytes back and changes that one
  // field.
  static QByteArray orderBody(qint64 msgId, qint64 userId, qint64 stockId, int direction, qint64 qty, double price) {
    OrderReq order;
    order.set_msgid(msgId);
    order.set_unitid(userId);
    order.set_stockid(stockId);
    order.set_orderdirection(direction);
    order.set_orderqty(int(qty));
    order.set_pricetype(2);
    order.set_orderprice(price);
    order.set_operatorno(userId);
    order.set_ordertype(5);
    order.set_trademode(1);
    order.set_userid(userId);
    return socket_wire::bytes(order.SerializeAsString());
  }
  // The order is named by the orderid of its OrderResp; msgId is the cancel request's own number
  // and comes back in the cancel's reply.
  static QByteArray cancelBody(qint64 msgId, qint64 userId, qint64 orderNo) {
    CancelReq cancel;
    cancel.set_msgid(msgId);
    cancel.set_unitid(userId);
    cancel.set_orderid(orderNo);
    cancel.set_operatorno(userId);
    cancel.set_canceltype(2);
    cancel.set_trademode(1);
    cancel.set_userid(userId);
    return socket_wire::bytes(cancel.SerializeAsString());
  }
  // Order and cancel replies share this message, so it reads frames of type 12 and 13 alike.
  // Without a frame the message is returned with its default values; tests that must know whether
  // an answer came check the optional first.
  static OrderResp replyOf(const std::optional<TradeIn>& frame) {
    OrderResp reply;
    if (frame) reply.ParseFromArray(frame->body.constData(), int(frame->body.size()));
    return reply;
  }
  // For the bodies of type 15 pushes, whose orderstatus the tests expect to be 1 for an open
  // order, 3 for a filled one and 4 for a cancelled one.
  static OrderInfo infoOf(const TradeIn& frame) {
    OrderInfo info;
    info.ParseFromArray(frame.body.constData(), int(frame.body.size()));
    return info;
  }

  Json status() { return http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/socket/status")).json; }
  // Control requests go to the same business URL under the __sandbox/ prefix and carry no
  // envelope, so they still work after a reset has ended the user's session.
  Json control(const char* name, const Json& body = Json::object()) {
    return http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/") + QString::fromLatin1(name), body).json;
  }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  // Holds the token and user id from the sign-in. The token is good for socket logins until the
  // sandbox is reset.
  sandbox_test::Envelope envelope_;
};

TEST_F(TradeSocket, LoginIsAnsweredAndHeartbeatsAreEchoed) {
  Client client;
  ASSERT_TRUE(login(client));
  // The heartbeat exactly as the client writes it: type 153 and fifteen zero bytes.
  const QByteArray heartbeat = QByteArray::fromHex("00009900000000000000000000000000");
  // Ties the literal bytes to the frame builder, so the other tests can use tradeFrame(153) for
  // the same heartbeat.
  ASSERT_EQ(heartbeat, socket_wire::tradeFrame(153));
  client.send(heartbeat);
  client.send(heartbeat);
  const auto first = client.take(153);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->header, heartbeat) << "an empty reply with a zero check";
  ASSERT_TRUE(client.take(153).has_value());

  // Read after both echoes have come in, so that the server has already counted all the frames
  // sent.
  const Json seen = status();
  EXPECT_EQ(seen["trade"]["connections"], 1);
  EXPECT_EQ(seen["trade"]["users"], Json::array({kDemoUser}));
  EXPECT_EQ(seen["trade"]["logins"], 1);
  EXPECT_EQ(seen["trade"]["heartbeats"], 2);
  // One login and two heartbeats make three frames.
  EXPECT_EQ(seen["trade"]["frames"], 3);
  EXPECT_EQ(seen["trade"]["types"]["153"], 2);
}

TEST_F(TradeSocket, FramesMaySpanWritesAndShareThem) {
  Client client;
  ASSERT_TRUE(client.connectTo(sandbox_.tradeSocketPort()));
  // Built by hand instead of through the fixture's login(), because the bytes have to be cut at
  // chosen places.
  const QByteArray login = socket_wire::tradeFrame(1, loginBody(kDemoUser, envelope_.token));
  const QByteArray heartbeat = socket_wire::tradeFrame(153);
  // The login cut inside its header, then inside its body, then two heartbeats in one write.
  client.send(login.left(7));
  // The pause lets the first seven bytes reach the server as a read of their own; written back to
  // back, the pieces could arrive joined and the test would not exercise a split frame.
  testing_support::spin(100);
  // Bytes 7 to 21. The server now has 22 bytes, the whole 16-byte header and six of the body.
  client.send(login.mid(7, 15));
  testing_support::spin(100);
  EXPECT_TRUE(client.trade().empty()) << "nothing is answered before the frame is whole";
  // One write carries the end of the login, a whole heartbeat and the first three bytes of
  // another, so the server must answer two frames and keep the rest.
  client.send(login.mid(22) + heartbeat + heartbeat.left(3));
  ASSERT_TRUE(client.take(1).has_value());
  ASSERT_TRUE(client.take(153).has_value());
  // Three bytes of a header must not be taken for a frame. The short wait bounds how long the test
  // listens for an answer that should not come.
  EXPECT_FALSE(client.take(153, 300).has_value());
  // The other thirteen bytes complete the second heartbeat, which shows that the three kept bytes
  // were joined to them.
  client.send(heartbeat.mid(3));
  EXPECT_TRUE(client.take(153).has_value());
  EXPECT_EQ(status()["trade"]["heartbeats"], 2);
}

TEST_F(TradeSocket, BadLoginsGetTheExpiredStatusAndNoTrading) {
  struct Case {
    const char* name;
    QByteArray body;
  };
  // The second case pairs a valid token with the next user id, so it is refused only if the server
  // compares the id with the owner of the token.
  const Case cases[] = {
      {"unknown token", loginBody(kDemoUser, QStringLiteral("not-a-token"))},
      {"token of another user id", loginBody(kDemoUser + 1, envelope_.token)},
      {"no token", loginBody(kDemoUser, QString())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Client client;
    ASSERT_TRUE(client.connectTo(sandbox_.tradeSocketPort()));
    client.send(socket_wire::tradeFrame(1, c.body));
    const auto reply = client.take(1);
    ASSERT_TRUE(reply.has_value());
    // A refused login is reported in the status of the frame header, and the connection stays
    // open, so the order below can still be sent on it.
    EXPECT_EQ(reply->status, 3);
    // Not logged in: an order is answered with a status that asks for a new login.
    client.send(socket_wire::tradeFrame(12, orderBody(1, kDemoUser, chinaStock().id, 1, 100, 10)));
    const auto order = client.take(12);
    ASSERT_TRUE(order.has_value());
    // Here the refusal is in the frame's status, unlike orders refused after a login, where the
    // status is 0 and the error code is in the body.
    EXPECT_EQ(order->status, 2);
  }
  // One for each of the three cases, as they all run against the same sandbox.
  EXPECT_EQ(status()["trade"]["refusedLogins"], 3);
  EXPECT_EQ(status()["trade"]["users"], Json::array());
}

TEST_F(TradeSocket, OrdersAreAnsweredAndPushedToEveryConnectionOfTheUser) {
  Client client;
  // A second connection with the same login. It sends no order, so whatever it receives below is a
  // push to the user and not a reply.
  Client second;
  ASSERT_TRUE(login(client));
  ASSERT_TRUE(login(second));
  const Stock stock = chinaStock();
  ASSERT_GT(stock.id, 0);

  // Well above the day's upper limit (on the cent): fills at once at the current price.
  client.send(socket_wire::tradeFrame(12, orderBody(4242, kDemoUser, stock.id, 1, 100, std::round(stock.preClose * 150) / 100)));
  // The limit is one and a half times the previous close, rounded to the cent so that it is not
  // refused for its decimals: a close of 12.34 gives 1851 / 100 = 18.51.
  const auto reply = client.take(12);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, 0);
  const OrderResp filled = replyOf(reply);
  EXPECT_EQ(filled.msgid(), 4242);
  EXPECT_EQ(filled.errorcode(), 0) << filled.errormsg();
  EXPECT_GT(filled.orderid(), 0);

  for (Client* each : {&client, &second}) {
    const auto push = each->take(15);
    ASSERT_TRUE(push.has_value());
    const OrderInfo info = infoOf(*push);
    // The order number in the push equals the orderid of the reply, which is how a client matches
    // the two.
    EXPECT_EQ(info.orderno(), filled.orderid());
    EXPECT_EQ(info.userid(), kDemoUser);
    EXPECT_EQ(info.unitid(), kDemoUnit);
    EXPECT_EQ(info.stockid(), stock.id);
    EXPECT_EQ(info.orderstatus(), 3);
    EXPECT_EQ(info.orderamount(), 100);
    EXPECT_EQ(info.dealamount(), 100);
    // A band of 25 per cent around the close holds any price within a daily limit of 20 per cent
    // but not the order's own limit of 150 per cent, so it shows the fill was at the market's
    // price.
    EXPECT_GT(info.dealprice(), stock.preClose * 0.75);
    EXPECT_LT(info.dealprice(), stock.preClose * 1.25);
    EXPECT_TRUE(each->take(14).has_value()) << "the state push";
    EXPECT_TRUE(each->take(17).has_value()) << "the position push";
    EXPECT_TRUE(each->take(16).has_value()) << "the asset push";
  }

  // Well below the day's lower limit: stays open, and can be cancelled once.
  client.send(socket_wire::tradeFrame(12, orderBody(7, kDemoUser, stock.id, 1, 200, std::round(stock.preClose * 50) / 100)));
  // At half the previous close the buy is beyond a daily limit of 20 per cent, so it cannot fill
  // while the test runs and is there to be cancelled.
  const OrderResp open = replyOf(client.take(12));
  ASSERT_EQ(open.errorcode(), 0) << open.errormsg();
  const auto openPush = client.take(15);
  ASSERT_TRUE(openPush.has_value());
  EXPECT_EQ(infoOf(*openPush).orderstatus(), 1);

  client.send(socket_wire::tradeFrame(13, cancelBody(8, kDemoUser, open.orderid())));
  const auto cancelled = client.take(13);
  ASSERT_TRUE(cancelled.has_value());
  EXPECT_EQ(cancelled->status, 0);
  EXPECT_EQ(replyOf(cancelled).errorcode(), 0);
  EXPECT_EQ(replyOf(cancelled).msgid(), 8);
  // Other order pushes may come before the one for the cancel, so the loop reads until 1.5 seconds
  // pass without one and remembers whether status 4 was among them.
  bool sawCancelled = false;
  while (const auto push = client.take(15, 1500)) sawCancelled |= infoOf(*push).orderstatus() == 4;
  EXPECT_TRUE(sawCancelled);

  // The same order again under a new message number: it is no longer open, so the reply must carry
  // an error code and a text.
  client.send(socket_wire::tradeFrame(13, cancelBody(9, kDemoUser, open.orderid())));
  const OrderResp again = replyOf(client.take(13));
  EXPECT_NE(again.errorcode(), 0);
  EXPECT_FALSE(again.errormsg().empty());
}

TEST_F(TradeSocket, RequestsNamingAnotherUserOrUnitAreRefused) {
  Client client;
  ASSERT_TRUE(login(client));
  const Stock stock = chinaStock();
  struct Case {
    const char* name;
    int type;
    QByteArray body;
  };
  OrderReq foreignUnit;
  // The body is parsed back so that only the unit differs from a correct order; the user and
  // operator still name the demo user.
  foreignUnit.ParseFromString(orderBody(1, kDemoUser, stock.id, 1, 100, stock.preClose * 1.5).toStdString());
  foreignUnit.set_unitid(88000002);
  // Each body departs from a good request in the way its name says; the odd lot, for example, asks
  // for 150 shares where the lot is 100.
  const Case cases[] = {
      {"order for another user", 12, orderBody(1, 20002, stock.id, 1, 100, stock.preClose * 1.5)},
      {"order on another unit", 12, socket_wire::bytes(foreignUnit.SerializeAsString())},
      {"cancel for another user", 13, cancelBody(2, 20002, 70000001)},
      {"cancel of an order that is not the user's", 13, cancelBody(3, kDemoUser, 123456)},
      {"odd lot", 12, orderBody(4, kDemoUser, stock.id, 1, 150, stock.preClose * 1.5)},
      {"unknown stock", 12, orderBody(5, kDemoUser, 99999999, 1, 100, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client.send(socket_wire::tradeFrame(quint8(c.type), c.body));
    // Requests and replies share their type, 12 for orders and 13 for cancels, so the case's type
    // serves both for sending and for waiting.
    const auto reply = client.take(c.type);
    ASSERT_TRUE(reply.has_value());
    // The user is logged in, so the frame itself is accepted and the refusal is in the body.
    EXPECT_EQ(reply->status, 0);
    const OrderResp refused = replyOf(reply);
    EXPECT_NE(refused.errorcode(), 0);
    EXPECT_FALSE(refused.errormsg().empty());
  }
  // Gives a wrongly sent order push time to arrive before the received frames are searched for
  // one.
  testing_support::spin(200);
  for (const TradeIn& frame : client.trade()) EXPECT_NE(frame.type, 15) << "a refusal changes no order";
}

TEST_F(TradeSocket, AFrozenAccountPlacesNothingAndTheLastRequestIsReported) {
  Client client;
  ASSERT_TRUE(login(client));
  const Stock stock = chinaStock();
  // State 2 freezes the account. The login came before it, so the refusal below concerns the order
  // and not the session.
  ASSERT_TRUE(control("account/user", Json{{"state", 2}})["ok"].get<bool>());
  client.send(socket_wire::tradeFrame(12, orderBody(77, kDemoUser, stock.id, 1, 100, stock.preClose)));
  const OrderResp refused = replyOf(client.take(12));
  EXPECT_EQ(refused.errorcode(), 2012);
  EXPECT_EQ(refused.msgid(), 77);
  // The last request is kept even when it was refused, so a test can see what the server read from
  // the frame.
  const Json last = status()["trade"]["lastOrder"];
  EXPECT_EQ(last["msgId"], 77);
  EXPECT_EQ(last["stockId"], stock.id);
  EXPECT_EQ(last["orderQty"], 100);
  EXPECT_EQ(last["tradeMode"], 1);
  // Nor an algorithmic order.
  const Json algo = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/algo/algoTrade"),
                               Json{{"algoType", 1}, {"name", std::to_string(stock.id)}, {"startTime", nullptr},
                                    {"endTime", nullptr}, {"priceType", 2}, {"price", "1"}, {"num", "100"},
                                    {"tradeType", 1}, {"trigger", nullptr}, {"triggerPrice", nullptr}},
                               envelope_)
                        .json;
  // The HTTP route refuses with a code other than "0" and a message, where the socket answered
  // 2012.
  EXPECT_NE(algo["code"], "0");
  EXPECT_EQ(algo["msg"], "账户已冻结，不能下单");
}

TEST_F(TradeSocket, LimitPricesOffTheStocksStepsAreRefused) {
  Client client;
  ASSERT_TRUE(login(client));
  // Cheap stocks, so that every accepted buy is paid for.
  const Listed china = listed(3, 1, 50);
  const Listed hongKong = listed(1, 1, 10);    // quoted in cents
  const Listed penny = listed(1, 6, 1);        // quoted in thousandths
  ASSERT_GT(china.lot, 0);
  ASSERT_GT(hongKong.lot, 0);
  ASSERT_GT(penny.lot, 0);
  // A marker that must differ from each real price in the table. The nan case cannot be mistaken
  // for it, because nan compares unequal to every number.
  constexpr double kUnset = -999;
  const double nan = std::nan("");
  const double infinite = HUGE_VAL;
  struct Case {
    const char* name;
    Listed stock;
    double price;     // kUnset: the request carries no price
    const char* says;  // the refusal; nullptr when accepted
  };
  // A price must be positive and finite, no higher than 100000, within the stock's decimals, on
  // the step of its price band and no lower than one step. So 15.01 fails, being 750.5 steps of
  // 0.02, while 15.02 is 751 steps. At 0.305 the price is 61 steps of 0.005, which suits the stock
  // quoted in thousandths but has one decimal too many for the one quoted in cents.
  const Case cases[] = {
      {"no price", china, kUnset, "委托价格必须大于0"},
      {"zero", china, 0, "委托价格必须大于0"},
      {"below zero", china, -10.01, "委托价格必须大于0"},
      {"not a number", china, nan, "委托价格必须大于0"},
      {"infinite", china, infinite, "委托价格必须大于0"},
      {"a thousandth where cents are quoted", china, 10.005, "委托价格最多2位小数"},
      {"on the cent", china, 10.01, nullptr},
      {"off the 0.02 step of 10 to 20", hongKong, 15.01, "委托价格须为最小变动价位0.02的整数倍"},
      {"on the 0.02 step", hongKong, 15.02, nullptr},
      {"off the 0.10 step of 100 to 200", hongKong, 150.05, "委托价格须为最小变动价位0.10的整数倍"},
      {"on the 0.10 step", hongKong, 150.1, nullptr},
      {"off the 0.50 step above 500", hongKong, 600.2, "委托价格须为最小变动价位0.50的整数倍"},
      {"on the 0.50 step", hongKong, 600.5, nullptr},
      {"on the step, far above the market's highest price", hongKong, 1e20, "委托价格不能高于100000"},
      {"a step above the highest price", hongKong, 100000.5, "委托价格不能高于100000"},
      {"on a step of the band, but in thousandths", hongKong, 0.305, "委托价格最多2位小数"},
      {"off the 0.005 step of 0.25 to 0.5", penny, 0.301, "委托价格须为最小变动价位0.005的整数倍"},
      {"on the 0.005 step", penny, 0.305, nullptr},
      {"a ten-thousandth where thousandths are quoted", penny, 0.1234, "委托价格最多3位小数"},
      {"on the thousandth", penny, 0.123, nullptr},
      // Within the checks' tolerance of a multiple of every step, yet below one.
      {"a ten-billionth, below one step", china, 1e-10, "委托价格不能低于0.01"},
      {"a ten-billionth of a Hong Kong stock", hongKong, 1e-10, "委托价格不能低于0.01"},
      {"a ten-billionth where thousandths are quoted", penny, 1e-10, "委托价格不能低于0.001"},
  };
  qint64 msgId = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderReq request;
    request.ParseFromString(orderBody(++msgId, kDemoUser, c.stock.id, 1, c.stock.lot, c.price).toStdString());
    // orderBody always sets a price, so the field has to be cleared afterwards to send a request
    // without one.
    if (c.price == kUnset) request.clear_orderprice();
    client.send(socket_wire::tradeFrame(12, socket_wire::bytes(request.SerializeAsString())));
    const OrderResp reply = replyOf(client.take(12));
    // Each case has its own number, so a reply left over from an earlier case would be noticed.
    EXPECT_EQ(reply.msgid(), msgId);
    if (c.says) {
      EXPECT_EQ(reply.errorcode(), 2004);
      EXPECT_EQ(QString::fromStdString(reply.errormsg()), QString::fromUtf8(c.says));
      // A refused order gets no number.
      EXPECT_EQ(reply.orderid(), 0);
    } else {
      EXPECT_EQ(reply.errorcode(), 0) << reply.errormsg();
      EXPECT_GT(reply.orderid(), 0);
    }
  }
  // The refused requests left no order behind.
  const Json orders = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/queryStockOrder"),
                                 Json{{"cancel", 1}, {"type", 1}}, envelope_)
                          .json["data"];
  // The six cases without a refusal text: 10.01, 15.02, 150.1, 600.5, 0.305 and 0.123. The count
  // is taken before the algorithmic orders below, which could add orders of their own.
  EXPECT_EQ(orders.size(), 6u);

  // Algorithmic limit orders are held to the same prices; a market order
  // names the rival level in place of a price and stays welcome.
  struct AlgoCase {
    const char* name;
    int algoType, priceType;
    std::string price;
    Json triggerPrice;
    bool accepted;
  };
  // Prices are text on this route, so "nan" and "inf" can be sent as they are. The trigger cases
  // keep a good price of 10.01, so that the trigger price alone decides them.
  const AlgoCase algos[] = {
      {"zero", 1, 1, "0", nullptr, false},
      {"below zero", 1, 1, "-10.01", nullptr, false},
      {"not a number", 1, 1, "nan", nullptr, false},
      {"infinite", 1, 1, "inf", nullptr, false},
      {"a thousandth where cents are quoted", 1, 1, "10.005", nullptr, false},
      {"above the market's highest price", 1, 1, "1e20", nullptr, false},
      {"below one step", 1, 1, "1e-10", nullptr, false},
      {"trigger price not a number", 3, 1, "10.01", "nan", false},
      {"trigger price infinite", 3, 1, "10.01", "inf", false},
      {"on the cent", 1, 1, "10.01", nullptr, true},
      {"at the first rival level", 2, 2, "1", nullptr, true},
      {"trigger on the cent", 3, 1, "10.01", "10.5", true},
  };
  for (const AlgoCase& c : algos) {
    SCOPED_TRACE(std::string("algorithmic order: ") + c.name);
    const Json reply = algo(c.algoType, china.id, c.priceType, c.price, china.lot, 1, c.triggerPrice);
    // Compares acceptance both ways, so a good order that is refused fails the test just as a bad
    // one that is accepted does.
    EXPECT_EQ(reply["code"] == "0", c.accepted) << reply["msg"];
  }
  // The test control places through the same rules.
  const Json placed = control("trading/place", Json{{"instrumentId", hongKong.id}, {"direction", 1}, {"price", 1e20},
                                                    {"quantity", hongKong.lot}});
  // The control answers with ok, errorCode and message, and must give the same code and text as
  // the socket did for 1e20.
  EXPECT_EQ(placed["ok"], false);
  EXPECT_EQ(placed["errorCode"], 2004);
  EXPECT_EQ(placed["message"], "委托价格不能高于100000");
}

TEST_F(TradeSocket, SellsUseOnlySharesHeldAndNotYetPromised) {
  Client client;
  ASSERT_TRUE(login(client));
  const Listed stock = listed(3, 1, 50);
  ASSERT_GT(stock.lot, 0);
  const qint64 lot = stock.lot;
  // Bought at once (well above the price), then offered well above the price,
  // so the sells below stay open and hold their shares.
  const double above = std::round(stock.preClose * 1.5 * 100) / 100;
  ASSERT_EQ(order(client, 1, stock.id, 1, 4 * lot, above).errorcode(), 0);
  // The order reply does not say that the holding has been updated, so the test polls until the
  // four lots can be sold.
  ASSERT_TRUE(testing_support::waitUntil([&] { return sellable(stock.id) >= 4 * lot; }));
  // Read from the server because the demo account may already have held some of this stock, in
  // which case it is more than four lots.
  const qint64 held = sellable(stock.id);
  // The same price as `above`, as text with two decimals for the algorithmic route.
  const std::string ask = QString::number(above, 'f', 2).toStdString();
  // A stock of which nothing can be sold. The wider price bound leaves more candidates to search.
  const Listed other = listed(3, 1, 1000, [&](qint64 id) { return sellable(id) == 0; });
  ASSERT_NE(other.id, 0);

  enum Via { kSocket, kAlgo };
  struct Step {
    const char* name;
    Via via;
    qint64 stockId;
    qint64 qty;
    bool accepted;
  };
  // The steps build on each other and must stay in this order. With a lot of 100 and 400 held, 500
  // is refused, 100 is offered, and 400 is then refused as 300 are free. The algorithmic sell
  // takes those 300, so one more lot is refused by either route.
  const Step steps[] = {
      {"more than held", kSocket, stock.id, held + lot, false},
      {"more than held, algorithmic", kAlgo, stock.id, held + lot, false},
      {"one lot", kSocket, stock.id, lot, true},
      {"all that was held, one lot being on offer", kAlgo, stock.id, held, false},
      {"all that was held, one lot being on offer, by socket", kSocket, stock.id, held, false},
      // Sends one lot now and promises the rest.
      {"what is left, algorithmic", kAlgo, stock.id, held - lot, true},
      {"one more lot while the algorithmic sell runs", kSocket, stock.id, lot, false},
      {"one more lot while the algorithmic sell runs, algorithmic", kAlgo, stock.id, lot, false},
      {"a stock not held", kAlgo, other.id, other.lot, false},
  };
  qint64 msgId = 10;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.via == kSocket) {
      const OrderResp reply = order(client, ++msgId, step.stockId, 2, step.qty, above);
      // 2008 is the code for too few sellable shares; the algorithmic route has the same text but
      // no such number to compare.
      EXPECT_EQ(reply.errorcode(), step.accepted ? 0 : 2008) << reply.errormsg();
      if (!step.accepted) {
        EXPECT_EQ(QString::fromStdString(reply.errormsg()), QStringLiteral("可卖数量不足"));
      }
    } else {
      const Json reply = algo(1, step.stockId, 1, ask, step.qty, 2);
      EXPECT_EQ(reply["code"] == "0", step.accepted) << reply["msg"];
      if (!step.accepted) {
        EXPECT_EQ(reply["msg"], "可卖数量不足");
      }
    }
  }

  // Stopping the algorithmic sell frees what it had still to send.
  const Json running = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/algo/algoQuery"),
                                  Json{{"algoType", 0}}, envelope_)
                           .json["data"];
  ASSERT_FALSE(running.empty());
  // Only one algorithmic step was accepted, so the first row is taken to be that order. The test
  // further down uses stop type 2 to cancel the open child orders too.
  ASSERT_EQ(http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/algo/algoStop"),
                       Json{{"id", running[0]["id"]}, {"stopType", 1}}, envelope_)
                .json["code"],
            "0");
  // A sell of one lot was refused while the algorithmic order ran; the same request passes now
  // that the unsent shares are free again.
  EXPECT_EQ(order(client, ++msgId, stock.id, 2, lot, above).errorcode(), 0);
}

TEST_F(TradeSocket, GarbageClosesTheConnection) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Given a body, because the check of an empty frame is zero, as the heartbeat shows.
  QByteArray badCheck = socket_wire::tradeFrame(153, QByteArray("\x08\x01", 2));
  // Byte 15 is the last of the 16-byte header. An exclusive or with a value that is not zero
  // always changes it, so the check is wrong whatever it was before.
  badCheck[15] = char(badCheck[15] ^ 0x55);
  // The first two bytes are the length, and ffff read as a signed number is -1. The type behind it
  // is 0x0c, an order, so only the length is out of order.
  const Case cases[] = {
      {"negative length", QByteArray::fromHex("ffff0c00000000000000000000000000")},
      {"wrong body check", badCheck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Client client;
    // Logged in first, so that the close can be put down to the bytes sent and not to a missing
    // login.
    ASSERT_TRUE(login(client));
    client.send(c.bytes);
    EXPECT_TRUE(testing_support::waitUntil([&] { return client.closed(); }));
  }
}

TEST_F(TradeSocket, ControlsExpireCorruptNoticeAndDrop) {
  Client client;
  ASSERT_TRUE(login(client));

  // The number sent is the number of connections reached, and this test has one open.
  EXPECT_EQ(control("socket/notice")["sent"], 1);
  const auto notice = client.take(255);
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->status, 0);

  EXPECT_EQ(control("socket/expire")["sent"], 1);
  const auto expired = client.take(1);
  ASSERT_TRUE(expired.has_value());
  // The same type and status as a refused login, but sent without a request, on a connection that
  // had been accepted.
  EXPECT_EQ(expired->status, 3);

  EXPECT_EQ(control("socket/corrupt")["sent"], 1);
  // The corrupt bytes are not a frame that take() could return, so they are looked at raw, once a
  // full header's length of 16 is there. This comes after the notice and the expiry because those
  // still need readable frames.
  ASSERT_TRUE(testing_support::waitUntil([&] { return client.raw().size() >= 16; }));
  EXPECT_EQ(quint8(client.raw()[0]), 0xFF);
  EXPECT_EQ(quint8(client.raw()[1]), 0xFF);

  // The connection still counts as open after the corrupt bytes, hence one dropped.
  EXPECT_EQ(control("socket/drop", Json{{"which", "trade"}})["dropped"], 1);
  EXPECT_TRUE(testing_support::waitUntil([&] { return client.closed(); }));
  // The server's own count is polled as well, since the client may see the close before the server
  // has updated its status.
  EXPECT_TRUE(testing_support::waitUntil([&] { return status()["trade"]["connections"] == 0; }));

  // A reset ends the sessions: the old token no longer logs in.
  Client after;
  // Shows that the token still works just before the reset, even after the expiry notice, so the
  // refusal at the end is due to the reset.
  ASSERT_TRUE(login(after));
  control("reset");
  EXPECT_TRUE(testing_support::waitUntil([&] { return after.closed(); }));
  Client stale;
  // A reset closes the sessions but keeps the sandbox listening on the same port.
  ASSERT_TRUE(stale.connectTo(sandbox_.tradeSocketPort()));
  stale.send(socket_wire::tradeFrame(1, loginBody(kDemoUser, envelope_.token)));
  const auto refused = stale.take(1);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->status, 3);
}

}  // namespace

namespace {

// An algorithmic order waits (status "1", nothing sent: it may be stopped)
// until its first child order goes out, runs ("2") while it has more to
// send, and ends ("3") once all is sent or it is stopped.
TEST_F(TradeSocket, AnAlgorithmicOrderWaitsThenRunsThenEnds) {
  // One cheap stock is used for all three orders; its lot turns the numbers of lots below into
  // shares.
  const Listed china = listed(3, 1, 50);
  ASSERT_GT(china.lot, 0);
  const QDateTime now = QDateTime::currentDateTime();
  // The times are sent to the minute, so the seconds are cut off.
  const auto minute = [](const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString(); };
  // Returns the id of the new order, by which row and stop find it. A null start means that the
  // order begins at once.
  const auto place = [&](const Json& start, const Json& end, qint64 lots) {
    const Json reply = http_
                           .post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/algo/algoTrade"),
                                 Json{{"algoType", 1}, {"name", std::to_string(china.id)}, {"startTime", start},
                                      {"endTime", end}, {"priceType", 2}, {"price", "1"},
                                      {"num", std::to_string(lots * china.lot)}, {"tradeType", 1}, {"trigger", nullptr},
                                      {"triggerPrice", nullptr}},
                                 envelope_)
                           .json;
    EXPECT_EQ(reply["code"], "0") << reply.dump();
    return reply["data"]["id"].get<qint64>();
  };
  // Queries anew on each call, so it shows the state after a stop. An id that is not listed gives
  // a null value, which fails the comparisons.
  const auto row = [&](qint64 id) {
    const Json rows = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/algo/algoQuery"),
                                 Json{{"algoType", 1}}, envelope_)
                          .json["data"];
    for (const Json& each : rows)
      if (each["id"] == id) return each;
    return Json();
  };
  const auto stop = [&](qint64 id, int stopType) {
    return http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/algo/algoStop"),
                      Json{{"stopType", stopType}, {"id", id}}, envelope_)
        .json["code"];
  };

  // Starts two hours from now, so it cannot begin while the test runs, however slow the machine
  // is.
  const qint64 waiting = place(minute(now.addSecs(7200)), minute(now.addSecs(10800)), 3);
  const qint64 running = place(nullptr, minute(now.addSecs(600)), 3);  // one lot a slice
  // A single lot goes out whole in the first slice, so this order ends at once although its window
  // is ten minutes long.
  const qint64 finished = place(nullptr, minute(now.addSecs(600)), 1);
  struct Expected {
    const char* what;
    qint64 id;
    const char* status;
    const char* statusName;
    const char* sent;
  };
  // The share sent is a percentage with two decimals: one lot of three is 33.33%. The test reads
  // it right after placing, without waiting, so the first slice has to be out by then.
  const Expected expected[] = {
      {"not begun", waiting, "1", "待执行", "0.00%"},
      {"a slice of three out", running, "2", "运行中", "33.33%"},
      {"all sent in its first slice", finished, "3", "已完成", "100.00%"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.what);
    const Json shown = row(e.id);
    EXPECT_EQ(shown["status"], e.status) << shown.dump();
    EXPECT_EQ(shown["statusName"], e.statusName);
    EXPECT_EQ(shown["weiTuoRate"], e.sent);
  }
  // Either live one may be stopped, the running one with its open child
  // orders cancelled; an ended one is refused.
  EXPECT_EQ(stop(running, 2), "0");
  EXPECT_EQ(stop(waiting, 1), "0");
  // An order that has ended keeps its row but can no longer be stopped, so the code is "1".
  EXPECT_EQ(stop(finished, 1), "1");
  for (qint64 id : {running, waiting}) {
    EXPECT_EQ(row(id)["status"], "3");
    // A stopped order shares status "3" with a completed one; only the name tells them apart.
    EXPECT_EQ(row(id)["statusName"], "已终止");
  }
}

// Today's P/L as the terminal works it out of a position,
// totalValue - lastprice x beginCount - todaybuyvalue, is the day's real
// result: beginCount is the holding at the day's start and todaybuyvalue the
// value bought today net of the value sold.
TEST_F(TradeSocket, TodaysProfitOfAPositionAddsUpAfterADayTrade) {
  // Unlike sellable, this gives the whole row, and null when the stock has none, which is how a
  // stock without a position is found below.
  const auto positionOf = [&](qint64 stockId) {
    const Json held = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/queryStockHolding"),
                                 Json::object(), envelope_)
                          .json["data"];
    for (const Json& position : held)
      if (position["stockId"] == stockId) return position;
    return Json();
  };
  // What today's trades of the stock cost, net of what they brought in.
  const auto tradedToday = [&](qint64 stockId) {
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    const Json deals = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/queryStockDeal"),
                                  Json{{"startDate", today}, {"endDate", today}}, envelope_)
                           .json["data"];
    // Buys add to the sum and sells take from it. Buying 200 at 10, selling them at 11 and buying
    // 200 at 10.50 gives 2000 - 2200 + 2100 = 1900.
    double net = 0;
    for (const Json& deal : deals)
      if (deal["stockId"] == stockId)
        net += (deal["tradeFlag"] == 1 ? 1 : -1) * deal["tradePrice"].get<double>() * deal["tradeNums"].get<double>();
    return net;
  };
  // Named without a price, unlike the placement in the price test. ASSERT_EQ leaves only this
  // lambda, so the calls are wrapped in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  const auto trade = [&](qint64 stockId, int direction, qint64 quantity) {
    const Json placed = control("trading/place", Json{{"instrumentId", stockId}, {"direction", direction}, {"quantity", quantity}});
    ASSERT_EQ(placed["ok"], true) << placed.dump();
  };
  // With 200 shares now at 10.60, none at the start and 1900 net bought, it gives 2120 - 0 - 1900
  // = 220: 200 from the round trip and 20 on the shares still held.
  const auto todaysProfit = [](const Json& p) {
    return p["totalValue"].get<double>() - p["lastprice"].get<double>() * p["beginCount"].get<double>() -
           p["todaybuyvalue"].get<double>();
  };

  // Bought, sold and bought again, none held at the start: the day made what
  // the holding is worth less what the trades cost net.
  const Listed fresh = listed(3, 1, 50, [&](qint64 id) { return positionOf(id).is_null(); });
  ASSERT_GT(fresh.lot, 0);
  ASSERT_NO_FATAL_FAILURE(trade(fresh.id, 1, 2 * fresh.lot));
  // Sells what was bought a moment ago, so nothing is left before the third trade and the sale's
  // proceeds have to survive in todaybuyvalue.
  ASSERT_NO_FATAL_FAILURE(trade(fresh.id, 2, 2 * fresh.lot));
  ASSERT_NO_FATAL_FAILURE(trade(fresh.id, 1, 2 * fresh.lot));
  const Json dayTraded = positionOf(fresh.id);
  ASSERT_FALSE(dayTraded.is_null());
  EXPECT_EQ(dayTraded["beginCount"], 0);
  // beginCount is 0, so the term with the last price falls away and the check comes down to
  // todaybuyvalue against the deals. The tolerance of just over a cent leaves room for rounding.
  EXPECT_NEAR(todaysProfit(dayTraded), dayTraded["totalValue"].get<double>() - tradedToday(fresh.id), 0.011)
      << dayTraded.dump();

  // Part of a holding from before today sold: the day's start still counts
  // all of it, and what the sale brought in counts to the day.
  const Json before = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/queryStockHolding"),
                                 Json::object(), envelope_)
                          .json["data"];
  Json seeded;
  // Runs to the end without a break, so the last position that fits is used. It must have shares
  // that can be sold, and the stock traded above is left out because its deals are from today.
  for (const Json& position : before)
    if (position["openType"] == 1 && position["stockId"] != fresh.id && position["availableCount"].get<qint64>() > 0)
      seeded = position;
  ASSERT_FALSE(seeded.is_null());
  const qint64 lot = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/trade/queryMinChange"),
                                Json{{"id", std::to_string(seeded["stockId"].get<qint64>())}}, envelope_)
                         .json["data"]["handsnum"]
                         .get<qint64>();
  // The holding must be larger than the one lot sold, so that a position is left to read
  // afterwards.
  ASSERT_LT(lot, seeded["holdCount"].get<qint64>());
  const qint64 seededId = seeded["stockId"].get<qint64>();
  ASSERT_NO_FATAL_FAILURE(trade(seededId, 2, lot));
  const Json partSold = positionOf(seededId);
  // Compared with the count read before the sale; the shares left now are one lot fewer.
  EXPECT_EQ(partSold["beginCount"], seeded["holdCount"]);
  // Only a sale took place, so the value is negative: a lot of 100 sold at 10 gives -1000.
  EXPECT_NEAR(partSold["todaybuyvalue"].get<double>(), tradedToday(seededId), 0.011);
}

}  // namespace
