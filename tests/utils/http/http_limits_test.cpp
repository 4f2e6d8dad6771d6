// The client's limits against peers on 127.0.0.1 that misbehave: one that
// trickles its reply, so only the whole-request deadline ends it, ones whose
// replies are too large, announced or not, and several large replies at once
// that together would hold more than the replies in flight may. Each ends as
// the transport failure "999999" with a message that says which limit was
// hit.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "utils/common/server_endpoints.h"
#include "platform/translations.h"
#include "support/test_helpers.h"
#include "utils/http/http_manager.h"

namespace {

using Json = HttpManager::Json;

constexpr qint64 kMiB = qint64(1) << 20;

// Reads one request head per connection, then hands the connection to
// `answer`; counts the reply bytes it handed to the connections.
class Peer : public QObject {
 public:
  using Answer = std::function<void(Peer&, QTcpSocket*)>;

  explicit Peer(Answer answer) : answer_(std::move(answer)) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
          QByteArray& head = heads_[socket];
          if (head.contains("\r\n\r\n")) return;
          head += socket->readAll();
          if (head.contains("\r\n\r\n")) answer_(*this, socket);
        });
      }
    });
  }

  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
  qint64 written() const { return written_; }

  void write(QTcpSocket* socket, const QByteArray& bytes) {
    socket->write(bytes);
    written_ += bytes.size();
  }

  // Writes `piece` again and again, keeping about 1 MiB queued, until
  // `limit` bytes are out or the client goes.
  void stream(QTcpSocket* socket, const QByteArray& piece, qint64 limit) {
    const auto pump = [this, socket, piece, limit] {
      while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kMiB && written_ < limit)
        write(socket, piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, pump);
    pump();
  }

 private:
  Answer answer_;
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> heads_;
  qint64 written_ = 0;
};

const QByteArray kOkHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";

class HttpLimitsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    HttpManager& http = HttpManager::getInstance();
    http.setTimeoutMs(HttpManager::kTimeoutMs);
    http.setRequestDeadlineMs(HttpManager::kRequestDeadlineMs);
    http.setMaxReplyBytes(HttpManager::kMaxReplyBytes);
    http.setMaxInFlightBytes(HttpManager::kMaxInFlightBytes);
  }

  static void limit(int timeoutMs, int deadlineMs, qint64 maxReplyBytes) {
    HttpManager& http = HttpManager::getInstance();
    http.setTimeoutMs(timeoutMs);
    http.setRequestDeadlineMs(deadlineMs);
    http.setMaxReplyBytes(maxReplyBytes);
  }

  // GETs from `peer` and waits for the reply.
  std::optional<Json> fetch(const Peer& peer) {
    std::optional<Json> reply;
    HttpManager::getInstance().get(&context_, peer.baseUrl(), QStringLiteral("quotes"), false, {},
                                   [&](const Json& body) { reply = body; });
    testing_support::waitUntil([&] { return reply.has_value(); }, 60000);
    return reply;
  }

  // `sentence`: the translation key of what the user reads.
  static void expectFailure(const std::optional<Json>& reply, const char* sentence) {
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["code"], "999999");
    EXPECT_EQ(QString::fromStdString((*reply)["msg"].get<std::string>()), translate(QString::fromUtf8(sentence)));
    EXPECT_TRUE((*reply)["data"].is_null());
  }

  QObject context_;
};

TEST_F(HttpLimitsTest, AReplyTrickledFasterThanTheReceiveTimeOutEndsAtTheDeadline) {
  EXPECT_EQ(HttpManager::getInstance().requestDeadlineMs(), 60000);
  // Ten bytes every 100 ms keep restarting the 1 s receive time-out.
  Peer peer([](Peer& self, QTcpSocket* socket) {
    self.write(socket, kOkHead + "Content-Length: 1000000\r\n\r\n");
    auto* drip = new QTimer(socket);
    QObject::connect(drip, &QTimer::timeout, socket, [&self, socket] { self.write(socket, QByteArray(10, ' ')); });
    drip->start(100);
  });
  limit(1000, 1500, HttpManager::kMaxReplyBytes);
  QElapsedTimer clock;
  clock.start();
  expectFailure(fetch(peer), "请求超时，请稍后重试");
  // Not at the receive time-out, and not much after the deadline.
  EXPECT_GE(clock.elapsed(), 1450);
  EXPECT_LT(clock.elapsed(), 1500 + 5000);
  EXPECT_GT(peer.written(), 100);  // it was still sending when the client gave up

  // A business POST ends at the deadline too.
  const QString business = ServerEndpoints::current().businessApiBaseUrl;
  ServerEndpoints::current().businessApiBaseUrl = peer.baseUrl();
  std::optional<Json> posted;
  clock.restart();
  HttpManager::getInstance().post(&context_, QStringLiteral("FinanceAppAPI/stock/queryStockOrder"), false, nullptr,
                                  [&](const Json& body) { posted = body; });
  testing_support::waitUntil([&] { return posted.has_value(); }, 60000);
  ServerEndpoints::current().businessApiBaseUrl = business;
  expectFailure(posted, "请求超时，请稍后重试");
  EXPECT_GE(clock.elapsed(), 1450);
}

TEST_F(HttpLimitsTest, AReplyOverTheSizeCapIsCutOffAsSoonAsThatShows) {
  constexpr qint64 kCap = 4 * kMiB;
  const QByteArray piece(256 * 1024, ' ');
  const QByteArray chunk = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
  struct Case {
    const char* name;
    Peer::Answer answer;
    qint64 mostWritten;  // by the peer before the client hung up
  };
  const Case cases[] = {
      // The length alone is enough: the body is never waited for.
      {"announced", [](Peer& self, QTcpSocket* s) { self.write(s, kOkHead + "Content-Length: 1073741824\r\n\r\n"); },
       1024},
      // Without a length the bytes are counted: the stream stops a little
      // past the cap (what the sockets hold in between), far short of 512 MiB.
      {"unannounced",
       [&](Peer& self, QTcpSocket* s) {
         self.write(s, kOkHead + "Connection: close\r\n\r\n");
         self.stream(s, piece, 512 * kMiB);
       },
       kCap + 32 * kMiB},
      {"chunked",
       [&](Peer& self, QTcpSocket* s) {
         self.write(s, kOkHead + "Transfer-Encoding: chunked\r\n\r\n");
         self.stream(s, chunk, 512 * kMiB);
       },
       kCap + 32 * kMiB},
  };
  limit(20000, 30000, kCap);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Peer peer(c.answer);
    expectFailure(fetch(peer), "服务器返回的数据过大");
    EXPECT_LT(peer.written(), c.mostWritten);
  }
}

TEST_F(HttpLimitsTest, AReplyOfExactlyTheCapArrivesWhole) {
  constexpr qint64 kCap = kMiB;
  const QByteArray frame = R"({"code":"0","msg":"","data":""})";
  const QByteArray body = QByteArray(frame).insert(frame.size() - 2, QByteArray(kCap - frame.size(), 'x'));
  ASSERT_EQ(body.size(), kCap);
  Peer peer([&](Peer& self, QTcpSocket* s) {
    self.write(s, kOkHead + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
  });
  limit(20000, 30000, kCap);
  const std::optional<Json> reply = fetch(peer);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ((*reply)["code"], "0");
  EXPECT_EQ((*reply)["data"].get<std::string>().size(), size_t(kCap - frame.size()));
}

// Four large replies at once, each well under its own cap: together they
// may hold no more than the budget of the replies in flight, so some are cut
// off, the rest arrive whole, and the budget is given back for later calls.
TEST_F(HttpLimitsTest, LargeRepliesAtOnceShareOneBudget) {
  constexpr qint64 kEach = 6 * kMiB;
  constexpr qint64 kBudget = 13 * kMiB;
  const QByteArray frame = R"({"code":"0","msg":"","data":""})";
  const QByteArray body = QByteArray(frame).insert(frame.size() - 2, QByteArray(kEach - frame.size(), 'x'));
  struct Case {
    const char* name;
    QByteArray head;
  };
  const Case cases[] = {
      {"announced", kOkHead + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"},
      {"unannounced", kOkHead + "Connection: close\r\n\r\n"},
  };
  limit(20000, 30000, 8 * kMiB);
  HttpManager& http = HttpManager::getInstance();
  http.setMaxInFlightBytes(kBudget);
  // Each peer sends its head and the first 4 MiB, and the rest only once a
  // reply has reached the client: four first parts (16 MiB) cannot all be
  // held within the budget, so the replies overlap however slowly the client
  // reads, and at least one must be cut.
  constexpr qint64 kFirstPart = 4 * kMiB;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::pair<Peer*, QPointer<QTcpSocket>>> waiting;
    for (int i = 0; i < 4; ++i) {
      peers.push_back(std::make_unique<Peer>([&](Peer& self, QTcpSocket* s) {
        self.write(s, c.head + body.left(kFirstPart));
        waiting.emplace_back(&self, s);
      }));
    }
    std::vector<std::optional<Json>> replies(peers.size());
    qint64 mostHeld = 0;
    QElapsedTimer since;
    since.start();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      mostHeld = std::max(mostHeld, http.inFlightBytes());
      const bool answered = std::any_of(replies.begin(), replies.end(), [](const auto& r) { return r.has_value(); });
      if (waiting.size() < peers.size() || !(answered || since.elapsed() > 20000)) return;
      for (auto& [peer, socket] : waiting) {
        if (!socket) continue;
        peer->write(socket, body.mid(kFirstPart));
        socket->disconnectFromHost();
      }
      waiting.clear();
    });
    watch.start(1);
    for (std::size_t i = 0; i < peers.size(); ++i) {
      http.get(&context_, peers[i]->baseUrl(), QStringLiteral("quotes"), false, {},
               [&replies, i](const Json& reply) { replies[i] = reply; });
    }
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::all_of(replies.begin(), replies.end(), [](const auto& r) { return r.has_value(); }); },
        60000));
    int whole = 0, cut = 0;
    for (const std::optional<Json>& reply : replies) {
      if ((*reply)["code"] == "0") {
        // Arrived whole (a cut body reads as no reply); its one long text is
        // then held to what a reply's text keeps.
        EXPECT_EQ((*reply)["data"].get<std::string>().size(),
                  std::size_t(::Json::kMaxStringBytes) + std::strlen(::Json::kCutMark));
        ++whole;
      } else {
        EXPECT_EQ((*reply)["code"], "999999");
        EXPECT_EQ(QString::fromStdString((*reply)["msg"].get<std::string>()),
                  translate(QStringLiteral("正在加载的数据过多，请稍后重试")));
        ++cut;
      }
    }
    EXPECT_GE(cut, 1);
    EXPECT_GE(whole, 1);
    EXPECT_LE(mostHeld, kBudget);
    EXPECT_EQ(http.inFlightBytes(), 0);
  }
}

// A reply whose data is an object of 200,000 keys (2.6 MB), as the message
// centre met one: read in time linear in its size on the one reply worker,
// so a reply that ends after it is not held behind it for a minute.
TEST_F(HttpLimitsTest, AnObjectOfManyKeysHoldsNoReplyBehindIt) {
  constexpr int kKeys = 200000;
  QByteArray wide = R"({"code":"0","msg":"ok","data":{)";
  for (int i = 0; i < kKeys; ++i) wide += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
  wide += "}}";
  const auto answering = [](const QByteArray& body, bool* done) {
    return [body, done](Peer& self, QTcpSocket* s) {
      self.write(s, kOkHead + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                        body);
      QObject::connect(s, &QTcpSocket::disconnected, s, [done] { *done = true; });
      s->disconnectFromHost();
    };
  };
  bool wideSent = false;
  bool smallSent = false;
  Peer widePeer(answering(wide, &wideSent));
  Peer smallPeer(answering(R"({"code":"0","msg":"ok","data":1})", &smallSent));
  const QString business = ServerEndpoints::current().businessApiBaseUrl;
  ServerEndpoints::current().businessApiBaseUrl = widePeer.baseUrl();
  HttpManager& http = HttpManager::getInstance();
  std::optional<Json> wideReply;
  std::optional<Json> smallReply;
  QElapsedTimer clock;
  clock.start();
  http.post(&context_, QStringLiteral("FinanceAppAPI/sysnotice/query"), false, nullptr,
            [&](const Json& body) { wideReply = body; });
  const bool sent = testing_support::waitUntil([&] { return wideSent; }, 20000);
  ServerEndpoints::current().businessApiBaseUrl = business;
  ASSERT_TRUE(sent);
  http.get(&context_, smallPeer.baseUrl(), QStringLiteral("quotes"), false, {},
           [&](const Json& body) { smallReply = body; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return wideReply && smallReply; }, 60000));
  // A generous bound: both take well under a second; put key by key after a
  // search of the keys before each, the object alone took most of a minute.
  EXPECT_LT(clock.elapsed(), 15000);
  ASSERT_TRUE((*wideReply)["data"].is_object());
  EXPECT_EQ((*wideReply)["data"].size(), std::size_t(kKeys));
  EXPECT_EQ((*wideReply)["data"]["k199999"], 199999);
  EXPECT_EQ((*smallReply)["data"], 1);
}

// A reply's one text of 60 MB reaches its handler as its first megabyte and
// an ellipsis, the reply's other values as sent: read whole, it took the
// reply worker over half a gigabyte, and the label that showed it seconds.
TEST_F(HttpLimitsTest, AReplysLongTextArrivesCutToTheTextBound) {
  const QByteArray body = R"({"code":"1","msg":")" + QByteArray(60 * kMiB, 'x') + R"(","data":{"id":7}})";
  Peer peer([body](Peer& self, QTcpSocket* s) {
    self.write(s, kOkHead + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                      body);
    s->disconnectFromHost();
  });
  const std::optional<Json> reply = fetch(peer);
  ASSERT_TRUE(reply.has_value());
  ASSERT_TRUE((*reply)["msg"].is_string());
  const std::string& msg = (*reply)["msg"].get_ref<const std::string&>();
  EXPECT_EQ(msg.size(), std::size_t(::Json::kMaxStringBytes) + std::strlen(::Json::kCutMark));
  EXPECT_EQ(msg.substr(0, 3), "xxx");
  EXPECT_TRUE(msg.ends_with(::Json::kCutMark));
  EXPECT_EQ((*reply)["code"], "1");
  EXPECT_EQ((*reply)["data"]["id"], 7);
}

}  // namespace
