// The live connections of both socket services in one table: each service
// keeps its own state per connection (a subclass of Connection), and the
// test controls reach either side the same way (drop, write to all).
//
// The table owns the accepted sockets: a connection leaves it when its peer
// closes it, when a service drops it, or when the table goes.
#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QTcpSocket;

namespace sandbox {

class SocketConnections : public QObject {
  Q_OBJECT
 public:
  enum class Side { Trade, Market };

  struct Connection {
    virtual ~Connection() = default;
    QTcpSocket* socket = nullptr;
    Side side = Side::Trade;
  };
  using ReadHandler = std::function<void(Connection&)>;

  explicit SocketConnections(QObject* parent = nullptr);
  ~SocketConnections() override;

  // Takes an accepted connection; `onRead` runs whenever its bytes arrive.
  Connection& add(std::unique_ptr<Connection> connection, ReadHandler onRead);

  bool contains(const QTcpSocket* socket) const { return connections_.count(const_cast<QTcpSocket*>(socket)) != 0; }
  int count(Side side) const;

  // Closes the connection and forgets it (nothing when it is already gone).
  void drop(QTcpSocket* socket);
  // Every connection of `side`; the number dropped.
  int dropAll(Side side);

  // Writes to one connection while it is connected and not stalled.
  static void write(QTcpSocket* socket, const QByteArray& bytes);

  // Every connection of `side` goes quiet, as a server that hangs without
  // closing: `lastWords` (say, the start of a frame) is written, then nothing
  // more, and what the client sends is read and ignored. The number stalled.
  int stallAll(Side side, const QByteArray& lastWords);
  static bool isStalled(const QTcpSocket* socket);
  // Writes to every connection of `side`; the number of connections.
  int writeAll(Side side, const QByteArray& bytes);

  // Calls `visit` for each connection of `side` still there when its turn
  // comes (a visit may drop connections); inspect() only reads them.
  void forEach(Side side, const std::function<void(Connection&)>& visit);
  void inspect(Side side, const std::function<void(const Connection&)>& visit) const;

 private:
  std::map<QTcpSocket*, std::unique_ptr<Connection>> connections_;
};

}  // namespace sandbox
