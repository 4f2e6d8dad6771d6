// The trade socket's senders waiting for the server's reply to an order or a
// cancel.
//
// Every callback handed in is called exactly once: with the decoded reply
// meant for it, or with OrderReply::noReply (no connection, the connection
// was lost, or no reply within the time-out), so no sender waits for ever
// behind a loading indicator. That answer carries OrderReply::kNoReply and
// the network-error text, so senders treat it as any refusal: they show
// `errorMsg` and, when they send several frames in a row, count it.
//
// A reply goes to the sender whose request carried the reply's `msgId`;
// when the reply names none that waits, to the oldest sender of the same
// request type, else to the oldest sender.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <list>

#include "utils/socket/order_reply.h"

class QTimer;

class PendingReplies {
 public:
  using Callback = std::function<void(const OrderReply& reply)>;

  // Time a sender waits for its reply before it gets the failure reply.
  static constexpr int kDefaultTimeoutMs = 15000;

  // Timers and deferred calls live on `context`.
  explicit PendingReplies(QObject* context);
  ~PendingReplies();
  PendingReplies(const PendingReplies&) = delete;
  PendingReplies& operator=(const PendingReplies&) = delete;

  void setTimeoutMs(int ms) { timeoutMs_ = ms; }
  // Runs after a sender got the failure reply because no reply came in time.
  void setOnExpired(std::function<void()> onExpired) { onExpired_ = std::move(onExpired); }

  // `frame` was written: its sender waits for the reply. The request type
  // and msgId are read from the frame.
  void add(const QByteArray& frame, Callback callback);

  // Hands the reply to a request of `type` to its sender. False when nobody
  // waits.
  bool answer(int type, const OrderReply& reply);

  // The server answered a request of `type` with an error status: the oldest
  // sender of that type stops waiting without a call (the socket tells the
  // user instead).
  void dropOldest(int type);

  // Every waiting sender gets the failure reply, in a later turn of the
  // event loop (never from inside the caller's own step).
  void failAll();

  // Answers `callback` for the request `frame` with the failure reply in a
  // later turn: the request was not sent.
  void failLater(const QByteArray& frame, Callback callback);

  int size() const { return static_cast<int>(waiting_.size()); }

  // The msgId of an order or cancel request frame; 0 for other frames.
  static qint64 requestMsgId(const QByteArray& frame);

 private:
  struct Waiting {
    quint64 id;
    int type;
    qint64 msgId;
    Callback callback;
    QTimer* timer;
  };
  void expire(quint64 id);
  void finish(std::list<Waiting>::iterator it, const OrderReply& reply);

  QObject* context_;
  int timeoutMs_ = kDefaultTimeoutMs;
  quint64 nextId_ = 1;
  std::list<Waiting> waiting_;
  std::function<void()> onExpired_;
};
