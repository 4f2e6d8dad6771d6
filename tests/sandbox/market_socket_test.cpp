// The market-data socket of the sandbox: subscriptions written by hand,
// quotes pushed for the subscribed keys only, unsubscribing, the rate and
// the controls.
#include <gtest/gtest.h>

#include <QSet>

#include "services/protobuf/HqMsg.pb.h"
#include "socket_wire.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::HttpReply;
using sandbox_test::Json;
using socket_wire::Client;
using testing_support::SandboxProcess;

// SubscribeHqReq written out: 1 stockCode (repeated), 2 control, 3 realtime.
QByteArray subscribeBody(const QStringList& keys, int control, int realtime) {
  // A protobuf tag byte is the field number times 8 plus the wire type: 0x0a is field 1 with a
  // length, 0x10 and 0x18 are fields 2 and 3 as varints. The key "A" with control 1 and realtime 1
  // gives 0a 01 41 10 01 18 01. With no keys, just the two numbers remain.
  QByteArray body;
  for (const QString& key : keys) {
    const QByteArray text = key.toUtf8();
    // The length counts UTF-8 bytes, not characters, so it is taken from the encoded text.
    body += QByteArray("\x0a", 1) + socket_wire::varint(quint64(text.size())) + text;
  }
  // In these tests 1 subscribes to the keys and 0 unsubscribes from them. A zero is written out
  // like any other value.
  body += QByteArray("\x10", 1) + socket_wire::varint(quint64(control));
  body += QByteArray("\x18", 1) + socket_wire::varint(quint64(realtime));
  return body;
}

HqMsg::YsHqInfo quoteOf(const socket_wire::MarketIn& frame) {
  HqMsg::HqMsgReq message;
  // Not fatal, as the function returns a value; after a failed parse the caller goes on with
  // whatever was read.
  EXPECT_TRUE(message.ParseFromArray(frame.body.constData(), int(frame.body.size())));
  return message.yshqinfo();
}

class MarketSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    // A push every 100 ms lets the listening windows of 500 and 600 ms hold several rounds of
    // quotes.
    ASSERT_TRUE(control("socket/quote-rate", Json{{"ms", 100}})["ok"].get<bool>());
  }

  Json status() { return http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/socket/status")).json; }
  Json control(const char* name, const Json& body = Json::object()) {
    return http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/") + QString::fromLatin1(name), body).json;
  }
  // Keys of the quotes received since the last call.
  QSet<QString> keysReceived(Client& client, int ms) {
    // Waits out the full time and does not stop at the first frame, so that a quote for an
    // unwanted key has its chance to arrive.
    testing_support::spin(ms);
    QSet<QString> keys;
    for (const auto& frame : client.market()) {
      // Every pushed frame must begin its header with four zero bytes.
      EXPECT_EQ(frame.header.left(4), QByteArray(4, '\0'));
      keys.insert(QString::fromStdString(quoteOf(frame).contractno1()));
    }
    // Emptied so that the next call reports new quotes and not those already counted.
    client.market().clear();
    return keys;
  }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
};

TEST_F(MarketSocket, SubscribedKeysOnlyAreQuotedUntilUnsubscribed) {
  Client client;
  ASSERT_TRUE(client.connectTo(sandbox_.marketSocketPort()));
  const QString sh = QStringLiteral("000001_XSHG");
  const QString sz = QStringLiteral("399001_XSHE");
  // The unknown key goes into the same request as the two real ones, which shows that it does not
  // spoil the rest of the subscription.
  client.send(socket_wire::marketFrame(subscribeBody({sh, sz, QStringLiteral("NOPE_XXXX")}, 1, 1)));

  EXPECT_EQ(keysReceived(client, 600), (QSet<QString>{sh, sz})) << "unknown keys get no quotes";
  const Json seen = status()["market"];
  ASSERT_EQ(seen["connections"].size(), 1u);
  // The unknown key stays in the connection's subscription although it is never quoted, so it has
  // to be unsubscribed by name before the list can be empty.
  EXPECT_EQ(seen["connections"][0]["keys"], Json::array({"000001_XSHG", "399001_XSHE", "NOPE_XXXX"}));
  EXPECT_EQ(seen["connections"][0]["realtime"], 1);
  EXPECT_EQ(seen["connections"][0]["subscribes"], 1);
  EXPECT_EQ(seen["rateMs"], 100);

  client.send(socket_wire::marketFrame(subscribeBody({sh}, 0, 1)));
  // Longer than one push interval, so quotes sent before the server handled the request arrive now
  // and are thrown away. Without this pause and the clearing, a late quote for the dropped key
  // would fail the next check.
  testing_support::spin(150);
  client.market().clear();
  EXPECT_EQ(keysReceived(client, 500), (QSet<QString>{sz}));

  client.send(socket_wire::marketFrame(subscribeBody({sz, QStringLiteral("NOPE_XXXX")}, 0, 1)));
  testing_support::spin(150);
  client.market().clear();
  EXPECT_TRUE(keysReceived(client, 500).isEmpty());
  EXPECT_EQ(status()["market"]["connections"][0]["keys"], Json::array());
  // Counts requests and not keys: three keys were dropped in two frames.
  EXPECT_EQ(status()["market"]["connections"][0]["unsubscribes"], 2);
}

TEST_F(MarketSocket, QuotesMatchTheHttpQuoteService) {
  Client client;
  ASSERT_TRUE(client.connectTo(sandbox_.marketSocketPort()));
  const QString key = QStringLiteral("000300_XSHG");
  ASSERT_TRUE(control("socket/quote-rate", Json{{"ms", 60000}})["ok"].get<bool>());
  client.send(socket_wire::marketFrame(subscribeBody({key}, 1, 0)));
  ASSERT_TRUE(testing_support::waitUntil([&] { return !client.market().empty(); }));
  // Waits for the first quote before reading front(), which must not be called on an empty list.
  const HqMsg::YsHqInfo quote = quoteOf(client.market().front());

  // Delayed (realtime 0) quotes are the HTTP service's isDelay=0 ticks.
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("contractNo"), key);
  query.addQueryItem(QStringLiteral("isDelay"), QStringLiteral("0"));
  const HttpReply tick = http_.get(sandbox_.marketDataUrl(), QStringLiteral("HqQueryApi/GetTick"), query);
  ASSERT_TRUE(tick.isJson) << tick.body.toStdString();
  // Fatal, because the first row is read right after.
  ASSERT_FALSE(tick.json["data"].empty()) << tick.body.toStdString();
  const Json& row = tick.json["data"][0];
  EXPECT_EQ(quote.contractno1(), key.toStdString());
  EXPECT_EQ(quote.commodityno(), "000300");
  // The previous close and the opening price are compared exactly, since the passing of a minute
  // does not move them as it may the last price.
  EXPECT_DOUBLE_EQ(quote.qpreclosingprice(), row["QPreClosingPrice"].get<double>());
  EXPECT_DOUBLE_EQ(quote.qopeningprice(), row["QOpeningPrice"].get<double>());
  // The minute may turn between the push and the query; within a day's move either way.
  EXPECT_NEAR(quote.qlastprice(), row["QLastPrice"].get<double>(), row["QPreClosingPrice"].get<double>() * 0.05);
  EXPECT_GT(quote.qlastprice(), 0);
  // Allows a difference of one cent, for rounded prices, and a little more for floating point.
  EXPECT_NEAR(quote.qchangevalue(), quote.qlastprice() - quote.qpreclosingprice(), 0.011);
  // 19 characters is the length of yyyy-MM-dd HH:mm:ss.
  EXPECT_EQ(quote.tapidtstamp().size(), 19u) << quote.tapidtstamp();
}

TEST_F(MarketSocket, StockQuotesCarryTheBookAndTheCurrency) {
  const HttpReply list = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/index"));
  QString key;
  // Takes the first stock of the group with id 1; the key stays empty if there is no such group,
  // and the assertion below then ends the test.
  for (const Json& group : list.json["data"])
    if (group["id"] == 1) key = QString::fromStdString(group["stockList"][0]["innerCode"].get<std::string>());
  ASSERT_FALSE(key.isEmpty());
  Client client;
  ASSERT_TRUE(client.connectTo(sandbox_.marketSocketPort()));
  client.send(socket_wire::marketFrame(subscribeBody({key}, 1, 1)));
  ASSERT_TRUE(testing_support::waitUntil([&] { return !client.market().empty(); }));
  const HqMsg::YsHqInfo quote = quoteOf(client.market().front());
  EXPECT_EQ(quote.contractno1(), key.toStdString());
  EXPECT_EQ(quote.qmoneytype(), "HKD");
  EXPECT_EQ(quote.qbidprice_size(), 5);
  EXPECT_EQ(quote.qaskqty_size(), 5);
  // At the first level the best bid may equal the best ask but not exceed it.
  EXPECT_LE(quote.qbidprice(0), quote.qaskprice(0));
  EXPECT_GT(quote.qtotalshares(), 0);
}

TEST_F(MarketSocket, GarbageAndControls) {
  Client bad;
  ASSERT_TRUE(bad.connectTo(sandbox_.marketSocketPort()));
  // Four zero bytes and then a length of ffffffff, which is -1 as a signed 32-bit number.
  bad.send(QByteArray::fromHex("00000000ffffffff"));
  EXPECT_TRUE(testing_support::waitUntil([&] { return bad.closed(); })) << "a negative length closes the connection";

  Client client;
  ASSERT_TRUE(client.connectTo(sandbox_.marketSocketPort()));
  // A second client is needed, as the first connection has been closed. A count of exactly 1 also
  // means the broken header was not counted as a frame.
  client.send(socket_wire::marketFrame(subscribeBody({}, 1, 1)));
  ASSERT_TRUE(testing_support::waitUntil([&] { return status()["market"]["frames"] == 1; }))
      << "an empty subscription is still a frame";

  EXPECT_FALSE(control("socket/quote-rate", Json{{"ms", 5}})["ok"].get<bool>());
  EXPECT_EQ(control("socket/quote-rate", Json{{"ms", 250}})["rateMs"], 250);

  // One connection is left to receive the broken bytes. This client subscribed to no keys, so no
  // quotes stand before them in its raw data and the first 8 bytes can be compared.
  EXPECT_EQ(control("socket/corrupt", Json{{"which", "market"}})["sent"], 1);
  ASSERT_TRUE(testing_support::waitUntil([&] { return client.raw().size() >= 8; }));
  EXPECT_EQ(client.raw().left(8), QByteArray::fromHex("00000000ffffffff"));

  EXPECT_EQ(control("socket/drop", Json{{"which", "market"}})["dropped"], 1);
  EXPECT_TRUE(testing_support::waitUntil([&] { return client.closed(); }));
  // An unknown socket name is refused.
  EXPECT_EQ(control("socket/drop", Json{{"which", "sideways"}})["ok"], false);

  // Puts back the rate of 1000 ms, in place of the 250 set above, and clears the frame counter.
  control("reset");
  EXPECT_EQ(status()["market"]["rateMs"], 1000);
  EXPECT_EQ(status()["market"]["frames"], 0);
}

}  // namespace
