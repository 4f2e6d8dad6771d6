/*
 * Waiting senders sit in a list in the order they were added, so a search from the front finds the
 * oldest first. add() gives each entry a one-shot timer of its own, and the entry leaves the list
 * before its callback runs. answer() and expire() call back within their own step, while failAll()
 * and failLater() post the call to the context's event loop.
 */
#include "utils/socket/pending_replies.h"

#include <QDebug>
#include <QTimer>

// The .proto types are kept with the server records in services/protobuf/;
// the socket reads a reply's status from them.
#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

namespace {

int typeOf(const QByteArray& frame) {
  return frame.size() >= ByteUtils::kTradeHeaderSize ? ByteUtils::tradeType(frame.constData()) : -1;
}

}  // namespace

PendingReplies::PendingReplies(QObject* context) : context_(context) {}

PendingReplies::~PendingReplies() {
  // The timers' handlers hold `this`, and their parent, the context, can outlive this object.
  for (Waiting& w : waiting_) delete w.timer;
}

qint64 PendingReplies::requestMsgId(const QByteArray& frame) {
  const int type = typeOf(frame);
  if (type == ST_OP_ORDER) {
    OrderReq request;
    if (ByteUtils::decodeTradeBody(frame, request)) return request.msgid();
  } else if (type == ST_OP_CANCEL) {
    CancelReq request;
    if (ByteUtils::decodeTradeBody(frame, request)) return request.msgid();
  }
  return 0;
}

void PendingReplies::add(const QByteArray& frame, Callback callback) {
  if (!callback) return;
  // A msgId can be 0 or occur twice, so the timer finds its entry by this id.
  const quint64 id = nextId_++;
  auto* timer = new QTimer(context_);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, context_, [this, id] { expire(id); });
  waiting_.push_back(Waiting{id, typeOf(frame), requestMsgId(frame), std::move(callback), timer});
  timer->start(timeoutMs_);
}

void PendingReplies::finish(std::list<Waiting>::iterator it, const OrderReply& reply) {
  // Out of the list before the call: the callback may send again.
  Callback callback = std::move(it->callback);
  it->timer->stop();
  // Not deleted outright: expire() gets here from inside this timer's own timeout signal.
  it->timer->deleteLater();
  waiting_.erase(it);
  callback(reply);
}

bool PendingReplies::answer(int type, const OrderReply& reply) {
  if (waiting_.empty()) return false;
  auto match = waiting_.end();
  // With orders 11 and 12 waiting, an order reply with msgId 12 goes to the second; with 99 or 0
  // it falls through to 11.
  if (reply.readable && reply.msgId != 0) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
      if (it->msgId == reply.msgId && it->type == type) {
        match = it;
        break;
      }
    }
  }
  if (match == waiting_.end()) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
      if (it->type == type) {
        match = it;
        break;
      }
    }
  }
  if (match == waiting_.end()) match = waiting_.begin();
  finish(match, reply);
  return true;
}

void PendingReplies::dropOldest(int type) {
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    if (it->type != type) continue;
    it->timer->stop();
    it->timer->deleteLater();
    waiting_.erase(it);
    return;
  }
}

void PendingReplies::expire(quint64 id) {
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    if (it->id != id) continue;
    qInfo().noquote() << QStringLiteral("SOCKET：等待回复超时");
    // The callback may change the list, so the loop returns instead of stepping on.
    finish(it, OrderReply::noReply(it->msgId));
    if (onExpired_) onExpired_();
    return;
  }
}

void PendingReplies::failLater(const QByteArray& frame, Callback callback) {
  if (!callback) return;
  const OrderReply failure = OrderReply::noReply(requestMsgId(frame));
  QTimer::singleShot(0, context_, [callback = std::move(callback), failure] { callback(failure); });
}

void PendingReplies::failAll() {
  std::list<Waiting> failed;
  // Emptied first, so requests added from now on are not failed with these.
  failed.swap(waiting_);
  for (Waiting& w : failed) {
    w.timer->stop();
    w.timer->deleteLater();
    const OrderReply failure = OrderReply::noReply(w.msgId);
    QTimer::singleShot(0, context_, [callback = std::move(w.callback), failure] { callback(failure); });
  }
}
