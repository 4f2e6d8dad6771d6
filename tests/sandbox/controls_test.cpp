// The loopback-only test controls: forced codes, delays, malformed bodies,
// HTTP statuses, the mailbox and the reset; and the refusal of other peers.
#include <gtest/gtest.h>

#include <QNetworkInterface>
#include <QTcpSocket>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"

namespace {

using sandbox_test::HttpReply;
using sandbox_test::Json;
using testing_support::SandboxProcess;

// This path answers without a session, so rates() can show a fault coming and going with no
// sign-in.
const QString kRates = QStringLiteral("FinanceAppAPI/trade/queryRate");

// gtest builds a new fixture for each test, so each has its own sandbox process and a sticky fault
// left behind cannot reach the next test.
class SandboxControls : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running against a sandbox that is not up.
  void SetUp() override { ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString(); }
  QUrl base() const { return sandbox_.businessUrl(); }
  HttpReply rates() { return http_.post(base(), kRates); }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
};

TEST_F(SandboxControls, ForcedCodeIsOneShotOrStickyAndKeepsItsJsonKind) {
  ASSERT_TRUE(sandbox_test::setFault(http_, base(), Json{{"path", kRates.toStdString()}, {"code", "000002"}, {"msg", "elsewhere"}}));
  const HttpReply forced = rates();
  EXPECT_EQ(forced.json["code"], "000002");
  EXPECT_EQ(forced.json["msg"], "elsewhere");
  EXPECT_EQ(rates().json["code"], "0") << "one-shot by default";

  // A leading slash names the same path; a number stays a number.
  ASSERT_TRUE(sandbox_test::setFault(http_, base(), Json{{"path", "/" + kRates.toStdString()}, {"code", 100}, {"sticky", true}}));
  for (int i = 0; i < 3; ++i) {
    const HttpReply sticky = rates();
    EXPECT_TRUE(sticky.json["code"].is_number_integer());
    EXPECT_EQ(sticky.json["code"], 100);
  }
  // The fault was set with a leading slash and is cleared without one, which shows that both
  // spellings reach the same entry. A sticky fault would otherwise go on answering.
  http_.postRaw(base(), QStringLiteral("__sandbox/fault/clear"), Json{{"path", kRates.toStdString()}});
  EXPECT_EQ(rates().json["code"], "0");

  // Other paths are untouched, and a forced code beats the session check.
  ASSERT_TRUE(sandbox_test::setFault(http_, base(), Json{{"path", "FinanceAppAPI/user/queryUserSub"}, {"code", "0"}, {"data", {{"open", 3}}}}));
  EXPECT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/user/queryUserSub")).json["data"]["open"], 3);
  // The forced reply was used up by the first call, so the session check answers again: 000003 for
  // a call without a session.
  EXPECT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/user/queryUserSub")).json["code"], "000003");
}

TEST_F(SandboxControls, DelayHoldsTheReplyBack) {
  constexpr int kDelayMs = 1200;
  ASSERT_TRUE(sandbox_test::setFault(http_, base(), Json{{"path", kRates.toStdString()}, {"delayMs", kDelayMs}}));
  const HttpReply delayed = rates();
  EXPECT_TRUE(delayed.finished);
  // Only a lower bound is checked, as a busy machine may add time of its own.
  EXPECT_GE(delayed.elapsedMs, kDelayMs);
  EXPECT_EQ(delayed.json["code"], "0") << "a delay alone keeps the normal reply";

  // A delayed forced code on the market-data server.
  ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.marketDataUrl(),
                                     Json{{"path", "HqQueryApi/GetMainIndexMsg"}, {"delayMs", 300}, {"code", 5}, {"msg", "slow"}}));
  const HttpReply slow = http_.get(sandbox_.marketDataUrl(), QStringLiteral("HqQueryApi/GetMainIndexMsg"));
  EXPECT_GE(slow.elapsedMs, 300);
  EXPECT_EQ(slow.json["code"], 5);
}

TEST_F(SandboxControls, MalformedBodyAndHttpStatus) {
  ASSERT_TRUE(sandbox_test::setFault(http_, base(), Json{{"path", kRates.toStdString()}, {"malformed", true}}));
  const HttpReply malformed = rates();
  // The status stays 200 and the body is not empty, so a client can find the damage only by
  // parsing.
  EXPECT_EQ(malformed.status, 200);
  EXPECT_FALSE(malformed.body.isEmpty());
  EXPECT_FALSE(malformed.isJson);

  ASSERT_TRUE(sandbox_test::setFault(http_, base(), Json{{"path", kRates.toStdString()}, {"httpStatus", 503}}));
  const HttpReply unavailable = rates();
  EXPECT_EQ(unavailable.status, 503);
  // Qt turns an HTTP status of 400 or above into a network error, although a whole reply came
  // back.
  EXPECT_NE(unavailable.error, QNetworkReply::NoError);

  // Bad control requests are refused.
  for (const Json& bad : {Json{{"path", kRates.toStdString()}}, Json{{"code", 1}},
                          Json{{"path", kRates.toStdString()}, {"malformed", "yes"}},
                          Json{{"path", "__sandbox/reset"}, {"code", 1}}})
    EXPECT_FALSE(sandbox_test::setFault(http_, base(), bad)) << bad.dump();
}

TEST_F(SandboxControls, MailboxAndResetRestoreTheSeededState) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("email"), QStringLiteral("nobody@harbor-crest.test"));
  EXPECT_EQ(http_.get(base(), QStringLiteral("__sandbox/mail"), query).status, 404);

  const sandbox_test::Envelope session = sandbox_test::signInDemo(http_, sandbox_);
  ASSERT_FALSE(session.token.isEmpty());
  ASSERT_TRUE(sandbox_test::setFault(http_, base(), Json{{"path", kRates.toStdString()}, {"code", 9}, {"sticky", true}}));
  EXPECT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/reset"), Json::object()).json.value("ok", false));

  EXPECT_EQ(rates().json["code"], "0") << "faults cleared";
  // The old token is still sent; it now gets the same 000003 as a call with no session.
  EXPECT_EQ(http_.post(base(), QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount"), Json::object(), session).json["code"],
            "000003")
      << "sessions dropped";
  // addQueryItem() appends, so without clear() the query would still carry the nobody address
  // first.
  query.clear();
  query.addQueryItem(QStringLiteral("email"), QString::fromLatin1(sandbox_test::kDemoEmail));
  EXPECT_EQ(http_.get(base(), QStringLiteral("__sandbox/mail"), query).status, 404) << "mailbox emptied";
}

// A peer that reaches the loopback socket from a non-loopback address of this
// machine (the kernel allows a socket bound to such an address to connect to
// 127.0.0.1) is refused, controls and API alike.
TEST_F(SandboxControls, NonLoopbackPeerIsRefused) {
  // Stays null when no such address exists, which skips the test; with several, the last one found
  // is used.
  QHostAddress outside;
  for (const QHostAddress& address : QNetworkInterface::allAddresses())
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) outside = address;
  if (outside.isNull()) GTEST_SKIP() << "this machine has no non-loopback IPv4 address";

  for (const QByteArray& path : {QByteArray("/__sandbox/reset"), QByteArray("/FinanceAppAPI/trade/queryRate")}) {
    QTcpSocket socket;
    // Binding before the connect sets the source address that the sandbox sees as its peer; port 0
    // lets the system pick a free one.
    ASSERT_TRUE(socket.bind(outside, 0)) << socket.errorString().toStdString();
    socket.connectToHost(QHostAddress::LocalHost, sandbox_.businessPort());
    ASSERT_TRUE(testing_support::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
        << socket.errorString().toStdString();
    // Written by hand because the socket itself must be bound. Content-Length 2 matches the body
    // {}.
    socket.write("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    QByteArray answer;
    // readAll() drains the socket and the answer may come in pieces, so it is gathered over the
    // polls. A timeout is not checked here: the assertion below then fails and prints what
    // arrived.
    testing_support::waitUntil([&] {
      answer += socket.readAll();
      return answer.contains("\r\n\r\n") && answer.contains("}");
    });
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 403")) << path.toStdString() << ": " << answer.toStdString();
  }
}

}  // namespace
