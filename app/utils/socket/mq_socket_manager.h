// The market-data socket: one TCP connection to the quote server. It keeps
// three lists of routing keys (stocks' inner codes) so that every new
// connection restores the subscriptions, and turns the pushed frames into
// EventMarket on the main bus: the quotes of all the frames that one turn
// of the receive path hands out (a received chunk, or a slice of a large
// one, at most kQuotesPerTurn) go out as one event, in arrival order.
//
// The key-list operations act only while connected; in any other state they
// return at once and leave the lists as they are. The lists live as long as
// the process and survive disconnect().
//
// Connections (FramedConnection): a connection that a new one replaces is
// closed first; nothing of it reaches its successor. Every new connection
// re-binds all keys and fires EventMQConnected, on which the quote views
// subscribe their quotes again. Unsubscribing the page's or the positions'
// keys spares the keys another list still needs.
//
// Silence: the channel has no heartbeat, and a closed market pushes nothing,
// so silence alone proves nothing outside the trading sessions. While any
// subscribed key's market is in session (the session gate, installed by the
// shell that knows the markets' trading hours, says so), a connection on
// which no frame at all came for Timing::silenceTimeoutMs is dead though it
// looks open: it is dropped as a stall. Silence outside every session is
// excused, and a session that begins gets a whole period of its own. Without a gate silence is never a drop.
// Every subscription is announced (subscribed()), so that the gate's owner
// can look the markets' hours up before the first check rather than at it.
// A frame begun and left unfinished for Timing::stallTimeoutMs means the
// server hangs, and is dropped as a stall too. TCP keep-alive notices a peer
// that vanished.
//
// Coming back: when the server drops the connection (an error, the end of
// the stream, a stream out of step, a stall) the channel goes to `close` and starts a
// counted reconnect: after Timing::reconnectPauseMs a new attempt, and an
// attempt of a counted reconnect that fails is followed by the next one,
// until kMaxReconnects attempts in a row found no connection; a connection
// resets the count. disconnect() is not a drop: nothing reconnects after it
// until the next connect() or reconnect().
#pragma once

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <functional>

// The subscription message is kept with the server records in
// services/bean/; the market socket sends it.
#include "services/bean/mq_socket_sub.h"
#include "utils/socket/burst_log.h"
#include "utils/socket/framed_connection.h"
#include "utils/socket/interface.h"
#include "utils/socket/quote_push_pool.h"
#include "utils/socket/reconnect_schedule.h"


class QTimer;

class MQSocketManager : public QObject {
  Q_OBJECT
 public:
  // Intervals of the channel; tests shorten them.
  struct Timing {
    int reconnectPauseMs = 10000;
    // How long the rest of a frame the server began may take.
    int stallTimeoutMs = 30000;
    // How long a connection may bring no frame while a subscribed market is
    // in session; 0 never drops a silent connection.
    int silenceTimeoutMs = 60000;
  };
  // Whether the market of any of the given subscribed keys is in a trading
  // session now. Asked once per silence period while connected.
  using SessionGate = std::function<bool(const QStringList& keys)>;
  // Counted reconnects give up after this many attempts without a connection.
  static constexpr int kMaxReconnects = 5;
  // The quotes of one turn of the receive path at most. They all stay alive
  // until every quote view has read them: a few hundred stay in the
  // processor's cache while nine views read each, ten thousand do not.
  static constexpr unsigned kQuotesPerTurn = 512;

  // A fresh channel, not connected; the terminal's own is the one in the
  // locator (getInstance()).
  explicit MQSocketManager(QObject* parent = nullptr);
  ~MQSocketManager() override;

  // The channel registered in the locator, registered on first use.
  static MQSocketManager& getInstance();

  // Starts a connection attempt to ServerEndpoints' market host and port and
  // returns at once; an attempt already under way is kept and a pending
  // reconnect is superseded. A connection that is up is replaced. A failed
  // attempt changes nothing and is not retried.
  void connect();
  // Closes the connection (only while `connect`); an attempt under way and a
  // pending reconnect are abandoned too, and nothing reconnects until the
  // next connect() or reconnect().
  void disconnect();
  // disconnect(), then connect(): at once and not counted.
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

  // Handles bytes as received on the current connection.
  void socketOnMessage(const QByteArray& chunk);

  ConnectStatusEnum connectStatus() const { return connectStatus_; }
  bool isConnecting() const { return connection_->isConnecting(); }
  bool isReconnectPending() const { return reconnects_->isPending(); }
  int reconnectCount() const { return reconnects_->count(); }
  const QStringList& indexKeys() const { return indexKeys_; }
  const QStringList& homeKeys() const { return homeKeys_; }
  const QStringList& positionKeys() const { return positionKeys_; }

  const Timing& timing() const { return timing_; }
  void setTiming(const Timing& timing);

  // The gate that tells silence in session from a quiet market; an empty
  // one lifts it (silence is then never a drop).
  void setSessionGate(SessionGate gate) { sessionGate_ = std::move(gate); }
  const SessionGate& sessionGate() const { return sessionGate_; }
  // Every subscribed key: the index, page and position keys, each once.
  QStringList subscribedKeys() const;

 signals:
  // The connection came up (true) or went down (false).
  void linkChanged(bool up);
  // A subscription frame for `keys` went out on the connection.
  void subscribed(const QStringList& keys);

 private:
  // A console line; bursts of alike lines are summed up (BurstLog).
  void log(const QString& line, const QString& kind = {});
  bool open();
  void socketOnConnected();
  void socketOnDropped(FramedConnection::DropReason reason);
  void socketOnFrame(QByteArrayView frame);
  void socketOnFramesEnd();
  void setStatus(ConnectStatusEnum status);
  // Starts the silence clock of a new connection; stops it without one.
  void watchSilence();
  void checkSilence();
  bool connected() const { return connectStatus_ == ConnectStatusEnum::connect; }

  Timing timing_;
  ConnectStatusEnum connectStatus_ = ConnectStatusEnum::close;
  QStringList indexKeys_;
  QStringList homeKeys_;
  QStringList positionKeys_;
  BurstLog* log_;
  FramedConnection* connection_;
  ReconnectSchedule* reconnects_;
  QuotePushPool quotes_;
  SessionGate sessionGate_;
  QTimer* silenceTimer_;
  QElapsedTimer heard_;  // since the last frame, or the last silence excused
  bool excused_ = false;  // the last check found every market closed
};
