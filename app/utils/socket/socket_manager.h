// The trade socket: one TCP connection to the trading server, logged in with
// the sign-in token, kept alive by a heartbeat, carrying orders and cancels
// with a reply callback, and turning the server's pushes into refresh events
// and toasts. When the server says the login has expired it shows the toast
// and reports it to the Session (found through the locator), which ends the
// session; the socket itself neither routes nor closes dialogs.
//
// Everything runs on Qt's event loop; nothing here blocks. The pause before
// a reconnect is a timer.
//
// Replies: every callback given to sendMessage() is called exactly once (see
// PendingReplies): with the decoded reply to its own order or cancel, or with
// OrderReply::noReply when the message could not be sent, the connection was
// lost, or no reply came within the reply time-out. A message sent while the socket is not connected is dropped, not
// queued. A reply with an error status is answered by a toast instead: that
// sender's callback is dropped unrun.
//
// Connections (FramedConnection): a connection that a new one replaces is
// closed first, and nothing of an old connection (bytes, errors, end of
// stream) reaches its successor; each connection starts with an empty
// receive buffer.
//
// Silence: the server answers every heartbeat. A heartbeat still unanswered
// after Timing::stallTimeoutMs, an order or cancel whose reply did not come
// within the reply time-out, or a frame begun and left unfinished for
// stallTimeoutMs means the connection is dead though it looks open: it is
// dropped as a stall. TCP keep-alive is on as well.
//
// Coming back: an unexpected drop (an error, the server's end of the stream,
// a stream out of step, a stall) closes the connection and starts a counted
// reconnect: after the reconnect pause a new attempt, and an attempt of a
// counted reconnect that fails or times out is followed by the next one,
// until kMaxReconnects attempts in a row found no connection. Each new
// connection logs in again. closeSocket() is not a drop: nothing reconnects
// after it until the next connect() or reconnect() (a send connects too).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/debounce.h"
#include "utils/socket/interface.h"
#include "utils/socket/burst_log.h"
#include "utils/socket/framed_connection.h"
#include "utils/socket/pending_replies.h"
#include "utils/socket/reconnect_schedule.h"

class QTimer;

class SocketManager : public QObject {
  Q_OBJECT
 public:
  using ReplyCallback = std::function<void(const OrderReply& reply)>;

  // Intervals of the channel; tests shorten them.
  struct Timing {
    int heartbeatMs = 30000;
    int connectTimeoutMs = 5000;
    int reconnectPauseMs = 10000;
    int replyTimeoutMs = PendingReplies::kDefaultTimeoutMs;
    // How long the server may owe the reply to a heartbeat, or the rest of a
    // frame it began, before the connection counts as dead: one heartbeat
    // period.
    int stallTimeoutMs = 30000;
    int debounceMs = 500;   // quiet time that ends a burst of pushes
    int fireDelayMs = 500;  // further wait before the refresh event
  };
  // reconnect() gives up after this many attempts without a connection.
  static constexpr int kMaxReconnects = 5;

  // Kinds of dispatcherMessage().
  static constexpr int kReply = 1;
  static constexpr int kErrorNotice = 2;
  static constexpr int kLoginExpired = 3;

  // A fresh channel, not connected; the terminal's own is the one in the
  // locator (getInstance()).
  explicit SocketManager(QObject* parent = nullptr);
  ~SocketManager() override;

  // The channel registered in the locator, registered on first use.
  static SocketManager& getInstance();

  // Starts a connection attempt to ServerEndpoints' trade host and port and
  // returns at once; a pending reconnect is superseded. Once open, the
  // connection is logged in with the preferences `token` and `userId`
  // (nothing is sent when either is missing). An attempt already under way is
  // kept, not restarted; one that fails or times out changes nothing and is
  // not retried.
  void connect();

  // Writes the message's frame while connected; otherwise drops it, shows
  // the network toast (unless no connection was ever made) and connects.
  // `callback` receives the reply (see above).
  void sendMessage(const ISendable& message, ReplyCallback callback = {});
  // The same, but the callback is dropped unrun once `context` (the screen
  // that asked) is destroyed.
  void sendMessage(const ISendable& message, QObject* context, ReplyCallback callback);

  // Closes the connection for good: a pending reconnect and an attempt under
  // way are cancelled too, and nothing reconnects until the next connect()
  // or reconnect(). Logs and marks the socket closed only once a connection
  // was made.
  void closeSocket();

  // A counted reconnect: after kMaxReconnects attempts in a row without a
  // successful connection it only logs; otherwise it connects after the
  // reconnect pause (the connection in hand stays until the new one replaces
  // it). Its attempt, when it fails, is followed by the next counted one.
  void reconnect();

  // The three outcomes of a received or failed exchange: kReply decodes the
  // frame's reply and hands it to its sender, kErrorNotice dismisses the topmost overlay and
  // shows the network or service-error toast, kLoginExpired shows the
  // login-expired toast and ends the session when signed in by e-mail.
  void dispatcherMessage(std::optional<QByteArrayView> frame, int kind);

  // Handles bytes as received on the current connection.
  void socketOnMessage(const QByteArray& chunk);

  void initHeartBeat();
  void destroyHeartBeat();
  void sentHeart();

  // Debounced: a burst of calls fires one refresh event.
  void fireOrderEvent();
  void firePositionEvent();
  void fireAssetEvent();

  // Nothing until the first connection was made.
  std::optional<SocketStatus> socketStatus() const { return socketStatus_; }
  int reconnectCount() const { return reconnects_->count(); }
  bool isHeartBeatRunning() const;
  bool isConnecting() const { return connection_->isConnecting(); }
  bool isReconnectPending() const { return reconnects_->isPending(); }
  int pendingReplyCount() const { return pending_.size(); }

  const Timing& timing() const { return timing_; }
  void setTiming(const Timing& timing);

  // True for the failure reply a callback gets when no server reply came.

 signals:
  // The connection came up (true) or went down (false).
  void linkChanged(bool up);

 private:
  // A console line; bursts of alike lines are summed up (BurstLog).
  void log(const QString& line, const QString& kind = {});
  bool open();
  void socketOnConnected();
  void socketOnDropped(FramedConnection::DropReason reason);
  void socketOnError();
  // The connection looks open but the server no longer answers.
  void stalled(const QString& why);
  void socketOnDone();
  void closeConnection();
  void setLinkUp(bool up);
  void handleFrame(QByteArrayView frame);
  void handlePush(int type, QByteArrayView frame);
  void loginExpired();
  void debounceThenFire(const QString& key, std::function<void()> fire);

  Timing timing_;
  std::optional<SocketStatus> socketStatus_;
  BurstLog* log_;
  FramedConnection* connection_;
  QTimer* heartBeatTimer_;
  QTimer* heartBeatAnswer_;  // runs while a heartbeat waits for its answer
  ReconnectSchedule* reconnects_;
  PendingReplies pending_;
  bool hadConnection_ = false;  // a connection was made at least once
  bool linkUp_ = false;
  platform::Debouncer debouncer_;
};
