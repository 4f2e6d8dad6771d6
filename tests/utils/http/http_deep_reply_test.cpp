// A reply of a few tens of kilobytes whose JSON nests 30,000 deep, from a
// peer on 127.0.0.1: the call fails as an unreadable reply ("999999") and
// the terminal goes on. Before, reading its envelope copied the tree one
// call per level and ran the stack out.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "services/api/api_support.h"
#include "support/test_helpers.h"
#include "utils/common/server_endpoints.h"
#include "utils/http/http_manager.h"

namespace {

// Answers every request on one connection with `body` as JSON.
class DeepPeer : public QObject {
 public:
  explicit DeepPeer(QByteArray body) : body_(std::move(body)) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
          head_ += socket->readAll();
          if (!head_.contains("\r\n\r\n") || answered_) return;
          answered_ = true;
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
          socket->disconnectFromHost();
        });
      }
    });
  }
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

 private:
  QTcpServer server_;
  QByteArray body_;
  QByteArray head_;
  bool answered_ = false;
};

TEST(HttpDeepReply, AReplyNestedTooDeepFailsAsUnreadable) {
  constexpr int kDepth = 30000;
  DeepPeer peer("{\"code\":\"0\",\"msg\":\"\",\"data\":" + QByteArray(kDepth, '[') + QByteArray(kDepth, ']') + "}");
  const QString business = ServerEndpoints::current().businessApiBaseUrl;
  ServerEndpoints::current().businessApiBaseUrl = peer.baseUrl();
  QObject context;
  std::optional<BaseResponse> failed;
  bool succeeded = false;
  HttpManager::getInstance().post(&context, QStringLiteral("FinanceAppAPI/sysnotice/query"), false, nullptr,
                                  api::response([&](const BaseResponse&) { succeeded = true; },
                                                [&](const BaseResponse& reply) { failed = reply; }));
  const bool answered = testing_support::waitUntil([&] { return failed.has_value() || succeeded; }, 30000);
  ServerEndpoints::current().businessApiBaseUrl = business;
  ASSERT_TRUE(answered);
  EXPECT_FALSE(succeeded);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->code, "999999");
}

}  // namespace
