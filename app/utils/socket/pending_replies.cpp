#include "utils/socket/pending_replies.h"

#include <QDebug>
#include <QTimer>

// The .proto types are kept with the server records in services/protobuf/;
// the socket reads a reply's status from them.
#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

namespace {

const char* kFailureText = "服务请求失败（网络异常）";

int typeOf(const QByteArray& frame) {
  return frame.size() >= ByteUtils::kTradeHeaderSize ? ByteUtils::tradeType(frame.constData()) : -1;
}

}  // namespace

PendingReplies::PendingReplies(QObject* context) : context_(context) {}

PendingReplies::~PendingReplies() {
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

QByteArray PendingReplies::failureReply(int type, qint64 msgId) {
  OrderResp reply;
  reply.set_msgid(msgId);
  reply.set_errorcode(kNoReplyErrorCode);
  reply.set_errormsg(kFailureText);
  const std::string body = reply.SerializeAsString();
  return ByteUtils::tradeFrame(type < 0 || type > 255 ? ST_OP_ORDER : type,
                               QByteArray(body.data(), static_cast<qsizetype>(body.size())))
      .value_or(QByteArray());
}

bool PendingReplies::isFailureReply(const QByteArray& frame) {
  OrderResp reply;
  return ByteUtils::decodeTradeBody(frame, reply) && reply.errorcode() == kNoReplyErrorCode;
}

void PendingReplies::add(const QByteArray& frame, Callback callback) {
  if (!callback) return;
  const quint64 id = nextId_++;
  auto* timer = new QTimer(context_);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, context_, [this, id] { expire(id); });
  waiting_.push_back(Waiting{id, typeOf(frame), requestMsgId(frame), std::move(callback), timer});
  timer->start(timeoutMs_);
}

void PendingReplies::finish(std::list<Waiting>::iterator it, const QByteArray& frame) {
  // Out of the list before the call: the callback may send again.
  Callback callback = std::move(it->callback);
  it->timer->stop();
  it->timer->deleteLater();
  waiting_.erase(it);
  callback(frame);
}

bool PendingReplies::answer(const QByteArray& frame) {
  if (waiting_.empty()) return false;
  const int type = typeOf(frame);
  OrderResp reply;
  const bool decoded = ByteUtils::decodeTradeBody(frame, reply);
  auto match = waiting_.end();
  if (decoded && reply.msgid() != 0) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
      if (it->msgId == reply.msgid() && it->type == type) {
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
  finish(match, frame);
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
    const QByteArray failure = failureReply(it->type, it->msgId);
    finish(it, failure);
    if (onExpired_) onExpired_();
    return;
  }
}

void PendingReplies::failLater(const QByteArray& frame, Callback callback) {
  if (!callback) return;
  const QByteArray failure = failureReply(typeOf(frame), requestMsgId(frame));
  QTimer::singleShot(0, context_, [callback = std::move(callback), failure] { callback(failure); });
}

void PendingReplies::failAll() {
  std::list<Waiting> failed;
  failed.swap(waiting_);
  for (Waiting& w : failed) {
    w.timer->stop();
    w.timer->deleteLater();
    const QByteArray failure = failureReply(w.type, w.msgId);
    QTimer::singleShot(0, context_, [callback = std::move(w.callback), failure] { callback(failure); });
  }
}
