// Test support of the socket channels: a QTcpServer on a free loopback port
// that plays the trading or quote server, and captures of the console log
// and of the toasts.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

#include "platform/get.h"
#include "platform/toaster.h"
#include "services/protobuf/HqMsg.pb.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "support/cut_frames.h"
#include "support/test_helpers.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/market_frame_cutter.h"
#include "utils/socket/trade_frame_cutter.h"

namespace socket_test {

// Counts the events of type E on the main bus.
template <class E>
class Counter {
 public:
  // The handler captures this, and members are built in declaration order, so count and context_
  // exist before sub_ subscribes. Destruction runs the other way, so the subscription goes before
  // the context it was registered with. Keep sub_ last.
  Counter() : sub_(eventbus().on<E>(&context_, [this](const E&) { ++count; })) {}
  int count = 0;

 private:
  QObject context_;
  Subscription sub_;
};

// Accepts every connection and keeps what each one received.
class FakeServer {
 public:
  FakeServer() {
    // Port 0 asks the system for a free port. The number is stored because serverPort() returns 0
    // once the server is closed, and listenAgain() needs the same one.
    server_.listen(QHostAddress::LocalHost, 0);
    port_ = server_.serverPort();
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      // One newConnection signal can stand for several waiting clients, so the loop drains the
      // queue until it returns null. The order of this loop fixes the index by which the other
      // methods name a connection.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        // The bytes pile up from the start of the connection and are not consumed by the readers
        // below. The lambda shares ownership of the record, so it stays valid even if the list
        // lets go of it.
        QObject::connect(socket, &QIODevice::readyRead, socket,
                         [connection] { connection->received += connection->socket->readAll(); });
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, [connection] { connection->closed = true; });
        connections_.append(connection);
      }
    });
  }

  quint16 port() const { return port_; }
  bool isListening() const { return server_.isListening(); }
  // Refuses new connections (the port stays this server's to listen on again).
  void stopListening() { server_.close(); }
  bool listenAgain() { return server_.listen(QHostAddress::LocalHost, port_); }
  int connectionCount() const { return static_cast<int>(connections_.size()); }

  bool waitForConnections(int count) {
    return testing_support::waitUntil([&] { return connectionCount() >= count; });
  }
  // value() gives a null pointer for an index not yet accepted, so the wait helpers can poll
  // before the client connects and simply see no bytes.
  QByteArray received(int index) const { return connections_.value(index) ? connections_[index]->received : QByteArray(); }
  bool isClosed(int index) const { return connections_.value(index) && connections_[index]->closed; }
  bool waitClosed(int index) {
    return testing_support::waitUntil([&] { return isClosed(index); });
  }

  // Unlike received(), this indexes the list directly, so the connection must already exist: call
  // waitForConnections(index + 1) first. The flush pushes the bytes out now instead of at the next
  // turn of the event loop.
  void send(int index, const QByteArray& bytes) {
    connections_[index]->socket->write(bytes);
    connections_[index]->socket->flush();
  }
  // Ends the connection from the server's side.
  void drop(int index) { connections_[index]->socket->disconnectFromHost(); }

  // Trade frames a client sent on connection `index`, header included.
  QList<QByteArray> tradeFrames(int index) const {
    // A new cutter gets the whole stream on each call, so a query leaves no state behind and frame
    // numbers stay the same from one poll to the next.
    TradeFrameCutter cutter;
    return testing_support::cutFrames(cutter, received(index));
  }
  bool waitForTradeFrames(int index, int count) {
    return testing_support::waitUntil([&] { return tradeFrames(index).size() >= count; });
  }
  // When each trade frame of connection `index` arrived, in ms of `clock`
  // (polled: accurate to the poll step).
  QList<qint64> tradeFrameTimes(int index, const QElapsedTimer& clock, int count, int timeoutMs) {
    QList<qint64> times;
    testing_support::waitUntil(
        [&] {
          // Each poll tops the list up to the number of frames seen. With one time noted and three
          // frames seen, two nearly equal times are added, so the result can exceed count; after a
          // timeout it can be shorter.
          const qsizetype seen = tradeFrames(index).size();
          while (times.size() < seen) times.append(clock.elapsed());
          return times.size() >= count;
        },
        timeoutMs);
    return times;
  }

  // Subscriptions a client sent on connection `index`.
  QList<HqMsg::SubscribeHqReq> subscriptions(int index) const {
    MarketFrameCutter cutter;
    QList<HqMsg::SubscribeHqReq> list;
    for (const QByteArray& frame : testing_support::cutFrames(cutter, received(index))) {
      HqMsg::SubscribeHqReq request;
      // The first 8 bytes of a cut frame are header and only the rest is parsed: a 20-byte frame
      // has a 12-byte body.
      request.ParseFromArray(frame.constData() + 8, static_cast<int>(frame.size()) - 8);
      list.append(request);
    }
    return list;
  }
  bool waitForSubscriptions(int index, int count) {
    return testing_support::waitUntil([&] { return subscriptions(index).size() >= count; });
  }

 private:
  struct Connection {
    // The server owns its sockets, and the pointer turns null when one is deleted. The received
    // bytes and the closed flag live in the record and stay readable after that.
    QPointer<QTcpSocket> socket;
    QByteArray received;
    bool closed = false;
  };
  QTcpServer server_;
  quint16 port_ = 0;
  QList<std::shared_ptr<Connection>> connections_;
};

// A frame as the trading server sends it.
inline QByteArray tradeFrame(int type, int status, const google::protobuf::MessageLite* body = nullptr) {
  QByteArray bytes;
  if (body) {
    const std::string encoded = body->SerializeAsString();
    bytes = QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size()));
  }
  QByteArray frame = *ByteUtils::tradeFrame(type, bytes);
  // The helper takes just a type and a body, so the status is written over byte 3 of the finished
  // frame. A null body gives a frame with an empty payload.
  frame[3] = static_cast<char>(status);
  return frame;
}

inline QByteArray orderReply(int type, qint64 msgId, int errorCode, const std::string& errorMsg = {}) {
  OrderResp reply;
  // A msgId of 0 and an empty errorMsg leave their fields unset, as in a reply that lacks them,
  // while the error code is set even when it is 0.
  if (msgId) reply.set_msgid(msgId);
  reply.set_errorcode(errorCode);
  if (!errorMsg.empty()) reply.set_errormsg(errorMsg);
  return tradeFrame(type, 0, &reply);
}

inline QStringList keysOf(const HqMsg::SubscribeHqReq& request) {
  QStringList keys;
  for (const std::string& key : request.stockcode()) keys.append(QString::fromStdString(key));
  return keys;
}

inline QByteArray quoteFrame(const QString& contract, double last) {
  HqMsg::HqMsgReq push;
  push.mutable_yshqinfo()->set_contractno1(contract.toStdString());
  push.mutable_yshqinfo()->set_qlastprice(last);
  const std::string body = push.SerializeAsString();
  return *ByteUtils::marketFrame(QByteArray(body.data(), static_cast<qsizetype>(body.size())));
}

// Collects the console lines and the toasts while alive.
class Capture {
 public:
  Capture() {
    current() = this;
    // Qt takes a plain function pointer here, so the lambda cannot capture and finds its object
    // through current(). That pointer is set first, and it holds one object, so two captures must
    // not overlap. Lines are kept, not passed on to the previous handler.
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      if (current()) current()->lines.append(text);
    });
    struct Toasts : platform::Toaster {
      void show(const QString& text, const QString&) override {
        if (current()) current()->toasts.append(text);
      }
    };
    platform::Get::put<platform::Toaster>(std::unique_ptr<platform::Toaster>(new Toasts()));
  }
  ~Capture() {
    // The old handler comes back before current() is cleared, so messages logged from here on no
    // longer reach this object's lists.
    qInstallMessageHandler(previous_);
    platform::Get::remove<platform::Toaster>();
    current() = nullptr;
  }
  // Both queries compare whole lines, so a part of a message does not match.
  int count(const QString& line) const { return static_cast<int>(lines.count(line)); }
  bool logged(const QString& line) const { return lines.contains(line); }

  QStringList lines;
  QStringList toasts;

 private:
  static Capture*& current() {
    static Capture* value = nullptr;
    return value;
  }
  QtMessageHandler previous_ = nullptr;
};

}  // namespace socket_test
