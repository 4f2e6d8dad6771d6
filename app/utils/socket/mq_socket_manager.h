// The market-data socket: one TCP connection to the quote server. It keeps
// three lists of routing keys (stocks' inner codes) so that every new
// connection restores the subscriptions, and turns every pushed frame into an
// EventMarket on the main bus.
//
// The key-list operations act only while connected; in any other state they
// return at once and leave the lists as they are. The lists live as long as
// the process and survive disconnect().
//
// The channel notices when the server drops the connection (an error or the
// end of the stream) and goes to `close`, so the next send or reconnect()
// restores it; every new connection re-binds all keys and fires
// EventMQConnected, on which the quote views subscribe their quotes again.
// A connection that a new one replaces is closed first; nothing of it reaches
// its successor. Unsubscribing the page's or the positions' keys spares the
// keys another list still needs.
#pragma once

#include <QByteArrayView>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "services/bean/mq_socket_sub.h"
#include "utils/socket/interface.h"
#include "utils/socket/market_frame_cutter.h"

class QObject;
class QTcpSocket;

class MQSocketManager {
 public:
  // The process-wide instance, created on first use.
  static MQSocketManager& getInstance();

  // Starts a connection attempt to ServerEndpoints' market host and port and
  // returns at once; an attempt already under way is kept. A connection that
  // is up is replaced. A failed attempt changes nothing and is not retried.
  void connect();
  // Closes the connection (only while `connect`); an attempt under way is
  // abandoned too.
  void disconnect();
  // disconnect(), then connect().
  void reconnect();

  // One subscription frame for `keys`; `control` 1 subscribes, 0
  // unsubscribes. Real-time quotes unless the preference is_delay_market
  // (default true) says delayed.
  void subscribeStock(const QStringList& keys, int control);
  // Writes the frame while connected; without a connection it reconnects and
  // drops the message (the new connection re-binds every key instead).
  void sendMessage(const MQSubscribe& message);

  // One unsubscribe frame of every key, then subscribe frames of the index
  // keys, the page keys and the position keys (the last two when not empty).
  void bindAllRoutingKeys();
  // One unsubscribe frame of the index, page and position keys, in this
  // order; the lists stay.
  void deleteAllRoutingKeys();

  // Adds the keys not yet held to the page (position) keys and subscribes
  // those in one frame.
  void addRoutingKey(const QStringList& keys);
  void addPositionRoutingKey(const QStringList& keys);
  // Empties the page (position) keys; unsubscribes those of them that no
  // other list holds.
  void deleteRoutingKey();
  void deleteAllPositionRoutingKeys();

  // Handles bytes received on the current connection.
  void socketOnMessage(QByteArrayView chunk);

  ConnectStatusEnum connectStatus() const { return connectStatus_; }
  bool isConnecting() const { return !attempt_.isNull(); }
  const QStringList& indexKeys() const { return indexKeys_; }
  const QStringList& homeKeys() const { return homeKeys_; }
  const QStringList& positionKeys() const { return positionKeys_; }

 private:
  MQSocketManager();
  ~MQSocketManager();

  void adopt(QTcpSocket* socket);
  void retire(QTcpSocket* socket);
  void dropAttempt();
  void onDropped(QTcpSocket* socket);
  bool connected() const { return connectStatus_ == ConnectStatusEnum::connect; }

  std::unique_ptr<QObject> context_;
  ConnectStatusEnum connectStatus_ = ConnectStatusEnum::close;
  QStringList indexKeys_;
  QStringList homeKeys_;
  QStringList positionKeys_;
  QPointer<QTcpSocket> socket_;
  QPointer<QTcpSocket> attempt_;
  MarketFrameCutter receiveBuffer_;
};
