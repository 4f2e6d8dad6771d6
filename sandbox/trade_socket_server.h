// The trading server's socket: logs connections in with a sign-in token,
// answers heartbeats, takes orders and cancels into the order book and pushes
// the book's changes to every connection of the user they concern.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "json.h"
#include "socket_connections.h"
#include "socket_frames.h"

class QTcpServer;
class QTcpSocket;

namespace sandbox {

class Accounts;
class Controls;
class TradeBook;
struct BookOrder;
enum class BookChange;

class TradeSocketServer : public QObject {
  Q_OBJECT
 public:
  // Status bytes of the frames it writes.
  static constexpr int kStatusOk = 0;
  static constexpr int kStatusNotLoggedIn = 2;  // a request before a good login: log in again
  static constexpr int kStatusExpired = 3;      // the token is unknown or no longer valid

  // Its connections live in `connections` (side Trade).
  TradeSocketServer(Accounts& accounts, TradeBook& book, SocketConnections& connections, QObject* parent = nullptr);
  ~TradeSocketServer() override;

  // Listens on 127.0.0.1 (port 0: a free one); false with `error` set when it cannot.
  bool listen(quint16 port, QString* error);
  quint16 port() const;

  // Test controls (dropping connections goes through the connection table).
  // A status-3 frame to every connection (or those of one user).
  int sendExpired(qint64 userId = 0);
  // A frame whose length field no client could have meant.
  static QByteArray corruptFrame();
  // A notice push (type 255) to every logged-in connection (or those of one user).
  int sendNotice(qint64 userId = 0);
  // {connections, users, logins, refusedLogins, heartbeats, frames, types: {type: count}}
  Json status() const;
  // Drops the connections (their sessions are gone) and the counters.
  void reset();

  // "socket/..." controls of the trade side are registered by SandboxApp.

 private:
  struct Connection : SocketConnections::Connection {
    FrameCutter cutter{FrameCutter::Layout::Trade};
    qint64 userId = 0;  // 0 until logged in
  };

  void accept();
  void read(Connection& connection);
  void handle(Connection& connection, const QByteArray& frame);
  void login(Connection& connection, const QByteArray& body);
  void order(Connection& connection, const QByteArray& body);
  void cancel(Connection& connection, const QByteArray& body);
  void bookChanged(qint64 userId, BookChange change, const BookOrder* order);
  void push(qint64 userId, const QByteArray& frame);
  void flushPushes();
  static void write(QTcpSocket* socket, const QByteArray& frame) { SocketConnections::write(socket, frame); }

  Accounts& accounts_;
  TradeBook& book_;
  QTcpServer* server_ = nullptr;
  SocketConnections& connections_;
  // Pushes caused by a request go out after its reply.
  bool handling_ = false;
  std::vector<std::pair<qint64, QByteArray>> pending_;

  int logins_ = 0;
  int refusedLogins_ = 0;
  int heartbeats_ = 0;
  int frames_ = 0;
  std::map<int, int> types_;
  // The last order request as decoded, for the status control.
  Json lastOrder_;
};

}  // namespace sandbox
