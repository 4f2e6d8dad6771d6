/*
 * Keeps accepted sockets and their per-connection state together, keyed by socket. Adding a
 * connection wires its signals to the table, and dropping it cuts those signals before the socket
 * is closed. Loops that may remove entries walk a copied list of sockets instead of the map.
 */
#include "socket_connections.h"

#include <QTcpSocket>
#include <vector>

namespace sandbox {

namespace {

const char* const kStalled = "sandboxStalled";

}  // namespace

SocketConnections::SocketConnections(QObject* parent) : QObject(parent) {}

// Child sockets are deleted by the QObject base, after the map is gone; a disconnected signal
// arriving then would reach drop() with no map to search.
SocketConnections::~SocketConnections() {
  // The sockets are children: they go with the table, without being told.
  for (const auto& entry : connections_) entry.first->disconnect(this);
}

SocketConnections::Connection& SocketConnections::add(std::unique_ptr<Connection> connection, ReadHandler onRead) {
  QTcpSocket* socket = connection->socket;
  socket->setParent(this);
  // Stays valid after the move below: the map takes over the pointer and the object itself does
  // not move.
  Connection& raw = *connection;
  connections_.emplace(socket, std::move(connection));
  connect(socket, &QTcpSocket::readyRead, this, [&raw, onRead = std::move(onRead)] {
    if (isStalled(raw.socket)) {
      raw.socket->readAll();  // a hung server answers nothing
      return;
    }
    onRead(raw);
  });
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
  return raw;
}

int SocketConnections::count(Side side) const {
  int n = 0;
  for (const auto& entry : connections_) n += entry.second->side == side ? 1 : 0;
  return n;
}

void SocketConnections::drop(QTcpSocket* socket) {
  const auto it = connections_.find(socket);
  if (it == connections_.end()) return;
  connections_.erase(it);
  // Aborting can emit disconnected, which would call back into this function.
  socket->disconnect(this);
  socket->abort();
  // Deletion waits for the event loop, as this may be running inside one of the socket's own
  // signals.
  socket->deleteLater();
}

int SocketConnections::dropAll(Side side) {
  // Dropping erases map entries, which would invalidate an iterator walking them.
  std::vector<QTcpSocket*> sockets;
  for (const auto& entry : connections_)
    if (entry.second->side == side) sockets.push_back(entry.first);
  for (QTcpSocket* socket : sockets) drop(socket);
  return int(sockets.size());
}

void SocketConnections::write(QTcpSocket* socket, const QByteArray& bytes) {
  if (socket->state() == QAbstractSocket::ConnectedState && !isStalled(socket)) socket->write(bytes);
}

bool SocketConnections::isStalled(const QTcpSocket* socket) { return socket->property(kStalled).toBool(); }

int SocketConnections::stallAll(Side side, const QByteArray& lastWords) {
  int n = 0;
  for (const auto& entry : connections_) {
    if (entry.second->side != side) continue;
    // Must precede the mark, because write() skips stalled sockets. A second stall therefore sends
    // nothing but still counts the connection.
    write(entry.first, lastWords);
    entry.first->setProperty(kStalled, true);
    ++n;
  }
  return n;
}

int SocketConnections::writeAll(Side side, const QByteArray& bytes) {
  int n = 0;
  for (const auto& entry : connections_) {
    if (entry.second->side != side) continue;
    write(entry.first, bytes);
    ++n;
  }
  return n;
}

void SocketConnections::forEach(Side side, const std::function<void(Connection&)>& visit) {
  std::vector<QTcpSocket*> sockets;
  for (const auto& entry : connections_)
    if (entry.second->side == side) sockets.push_back(entry.first);
  for (QTcpSocket* socket : sockets) {
    // An earlier visit may have dropped this one.
    const auto it = connections_.find(socket);
    if (it != connections_.end()) visit(*it->second);
  }
}

void SocketConnections::inspect(Side side, const std::function<void(const Connection&)>& visit) const {
  for (const auto& entry : connections_)
    if (entry.second->side == side) visit(*entry.second);
}

}  // namespace sandbox
