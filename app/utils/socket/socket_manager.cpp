/*
 * Runs the trade connection: it logs in when the connection comes up, writes requests, and turns
 * received frames into replies, bus events and toasts. connect() goes through the reconnect
 * schedule, which calls open() back; socketOnConnected() then sends the login, and a SYS_OP_INIT
 * push starts the heartbeat. handleFrame() sorts frames by status: 0 goes on to handlePush(),
 * other values lead to a notice, the end of the session or a reconnect. A lost connection passes
 * through closeConnection(), which fails the waiting senders, before the schedule decides on
 * another attempt.
 */
#include "utils/socket/socket_manager.h"

#include <QDateTime>
#include <QTimer>

#include "platform/failure_notice.h"
#include "platform/get.h"
#include "platform/toaster.h"
// The socket's own messages (login, heartbeat) and the .proto types are
// kept with the server records in services/; the socket speaks them, so it
// reaches up a layer for them.
#include "services/bean/req_socket_heart.h"
#include "services/bean/req_socket_login.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "services/protobuf/req_type.h"
#include "utils/common/server_endpoints.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/session/session.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/trade_frame_cutter.h"

namespace {

const QString kNetworkError = QStringLiteral("服务请求失败（网络异常）");
const QString kServiceError = QStringLiteral("服务请求出错（请求委托/撤单服务异常）");
const QString kLoginExpiredText = QStringLiteral("登录过期，请重新登录");
const QString kAssetLine = QStringLiteral("SOCKET：资产信息，需要刷新资产");
// Kinds of toasts whose texts differ from push to push: a flood of them
// coalesces all the same.
const QString kForcedCloseToast = QStringLiteral("socket.forcedClose");
const QString kLendingLapsedToast = QStringLiteral("socket.lendingLapsed");

QString fromStd(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The notice for an order the server closed, if the push is one.
std::optional<QString> forcedCloseNotice(const OrderInfo& order) {
  // Status 5 is tested before the type: an order with status 5 and type 7 shows the server's memo,
  // not the fixed text of type 7.
  if (order.orderstatus() == 5) return fromStd(order.ordermemo());
  switch (order.ordertype()) {
    case 7:
      return QStringLiteral("持仓已被管理员平仓");
    case 10:
      return QStringLiteral("[") + fromStd(order.stockcode()) + QStringLiteral("]持仓已被管理员平仓");
    case 4:
      return QStringLiteral("持仓已被系统风控平仓");
    default:
      return std::nullopt;
  }
}

}  // namespace

SocketManager& SocketManager::getInstance() {
  return platform::Get::findOrPut<SocketManager>([] { return new SocketManager; });
}

// The schedule holds callbacks rather than values: the pause is read from timing_ for each
// scheduled attempt, so a changed pause applies from the next one.
SocketManager::SocketManager(QObject* parent)
    : QObject(parent),
      log_(new BurstLog(this)),
      connection_(new FramedConnection(
          std::make_unique<TradeFrameCutter>(), [this](QByteArrayView frame) { handleFrame(frame); }, this)),
      heartBeatTimer_(new QTimer(this)),
      heartBeatAnswer_(new QTimer(this)),
      reconnects_(new ReconnectSchedule(
          kMaxReconnects, [this] { return open(); }, [this] { return timing_.reconnectPauseMs; },
          [this] { log(QStringLiteral("重连次数超过最大次数")); }, this)),
      pending_(this) {
  QObject::connect(heartBeatTimer_, &QTimer::timeout, this, [this] { sentHeart(); });
  // Started by sentHeart() and stopped by a heartbeat push; if it runs out, the connection is
  // dropped as stalled.
  heartBeatAnswer_->setSingleShot(true);
  QObject::connect(heartBeatAnswer_, &QTimer::timeout, this, [this] {
    stalled(QStringLiteral("no answer to the heartbeat within %1ms").arg(timing_.stallTimeoutMs));
  });
  // A reply that never came: the server no longer hears this connection.
  pending_.setOnExpired([this] { stalled(QStringLiteral("no reply within %1ms").arg(timing_.replyTimeoutMs)); });
  connection_->setStallTimeoutMs(timing_.stallTimeoutMs);
  QObject::connect(connection_, &FramedConnection::connected, this, [this] { socketOnConnected(); });
  QObject::connect(connection_, &FramedConnection::dropped, this,
                   [this](FramedConnection::DropReason reason) { socketOnDropped(reason); });
}

SocketManager::~SocketManager() = default;

void SocketManager::log(const QString& line, const QString& kind) { log_->print(line, kind); }

// The reply and stall times are kept by other objects and must be passed on here; the rest is read
// from timing_ when next used. A heartbeat timer or reply timer already running keeps its old
// interval.
void SocketManager::setTiming(const Timing& timing) {
  timing_ = timing;
  pending_.setTimeoutMs(timing.replyTimeoutMs);
  connection_->setStallTimeoutMs(timing.stallTimeoutMs);
}

bool SocketManager::isHeartBeatRunning() const { return heartBeatTimer_->isActive(); }

void SocketManager::connect() { reconnects_->openNow(); }

bool SocketManager::open() {
  // Looked up at each attempt, not kept from an earlier one.
  const ServerEndpoints& endpoints = ServerEndpoints::current();
  return connection_->open(endpoints.tradeSocketHost, static_cast<quint16>(endpoints.tradeSocketPort),
                           timing_.connectTimeoutMs);
}

void SocketManager::setLinkUp(bool up) {
  // Only a change is announced: when a new connection replaces one that was up, linkChanged is not
  // emitted.
  if (linkUp_ == up) return;
  linkUp_ = up;
  emit linkChanged(up);
}

void SocketManager::socketOnConnected() {
  reconnects_->connected();
  // The connection this one replaced went with whatever waited on it.
  if (linkUp_) {
    destroyHeartBeat();
    pending_.failAll();
  }
  // Set together with socketStatus_ below, because sendMessage() dereferences the status as soon
  // as hadConnection_ is true.
  hadConnection_ = true;
  log(QStringLiteral("socket连接成功"));
  socketStatus_ = SocketStatusConnected;
  setLinkUp(true);

  const Session::Credentials session = Session::credentials();
  // Without a token or a user id the connection stays up, but no login is sent.
  if (session.token.isEmpty() || !session.userId) return;
  // The login takes the ordinary path, so the status must already be connected here; otherwise
  // sendMessage() would refuse it and ask for another connection.
  sendMessage(LoginSendData(session.token, *session.userId));
}

void SocketManager::socketOnDropped(FramedConnection::DropReason reason) {
  switch (reason) {
    case FramedConnection::DropReason::ConnectFailed:
    case FramedConnection::DropReason::ConnectTimeout:
      // An attempt that failed brought up nothing to tear down, so the status and the waiting
      // senders stay as they are and only the schedule hears of it.
      reconnects_->attemptFailed();
      return;
    case FramedConnection::DropReason::Error:
      socketOnError();
      return;
    case FramedConnection::DropReason::EndOfStream:
      socketOnDone();
      return;
    case FramedConnection::DropReason::BadFrame:
      log(QStringLiteral("socket数据错误：") + connection_->lastError());
      socketOnDone();
      return;
    case FramedConnection::DropReason::Stalled:
      log(QStringLiteral("socket无响应：") + connection_->lastError());
      socketOnDone();
      return;
  }
}

void SocketManager::sendMessage(const ISendable& message, QObject* context, ReplyCallback callback) {
  if (!context || !callback) {
    sendMessage(message, std::move(callback));
    return;
  }
  // The guard is tested when the reply arrives, not now: if the context is gone by then, the
  // request is still settled in pending_ but the callback is skipped.
  QPointer<QObject> guard(context);
  sendMessage(message, [guard, callback = std::move(callback)](const OrderReply& reply) {
    if (guard) callback(reply);
  });
}

// Nothing is queued for a later connection: a message that can't be written is given up, and its
// sender must send it again. Each path hands the callback to pending_ once, through add() after a
// write and through failLater() otherwise.
void SocketManager::sendMessage(const ISendable& message, ReplyCallback callback) {
  const std::optional<QByteArray> frame = message.parse();
  if (!frame) {
    // Cannot happen for the trade sendables; answered all the same.
    log(QStringLiteral("无法打包的数据：") + message.toString());
    pending_.failLater(QByteArray(), std::move(callback));
    return;
  }
  // Before the first connection the sender gets its failure reply without a network notice; after
  // a lost connection it gets both.
  if (!hadConnection_) {
    log(QStringLiteral("socket断开连接，重连中"));
    pending_.failLater(*frame, std::move(callback));
    connect();
    return;
  }
  switch (*socketStatus_) {
    case SocketStatusConnected:
      log(QStringLiteral("发送数据：") + message.toString());
      connection_->write(*frame);
      // The login and the heartbeat pass no callback, and add() ignores an empty one, so they
      // leave nobody waiting.
      pending_.add(*frame, std::move(callback));
      return;
    case SocketStatusClosed:
      log(QStringLiteral("socket断开连接，重连中"));
      break;
    case SocketStatusFailed:
      log(QStringLiteral("socket连接失败，尝试重连"));
      break;
  }
  pending_.failLater(*frame, std::move(callback));
  dispatcherMessage(std::nullopt, kErrorNotice);
  // This is an attempt outside the counted series. It cancels a scheduled one and also lifts an
  // earlier closeSocket(), so sending a message opens the channel again.
  connect();
}

void SocketManager::dispatcherMessage(std::optional<QByteArrayView> frame, int kind) {
  switch (kind) {
    case kReply:
      if (!frame) return;
      // A body that can't be decoded is still an answer: it goes to the oldest sender of the type
      // with kNoReply as its error code, so that sender need not wait for its time-out.
      if (!pending_.answer(frame->size() >= ByteUtils::kTradeHeaderSize ? ByteUtils::tradeType(frame->data()) : -1,
                           OrderReply::fromFrame(*frame)))
        log(QStringLiteral("SOCKET：无人等待的回复"));
      return;
    case kErrorNotice: {
      // Status 7 alone selects the service text; status 5, for example, or a call without a frame
      // gives the network text.
      const bool serviceError = frame && frame->size() >= ByteUtils::kTradeHeaderSize &&
                                ByteUtils::tradeStatus(frame->data()) == 7;
      platform::FailureNotice::notify(serviceError ? kServiceError : kNetworkError);
      return;
    }
    case kLoginExpired:
      platform::Toaster::toast(kLoginExpiredText);
      // The rest runs after the chunk in hand has been handled.
      QTimer::singleShot(0, this, [this] { loginExpired(); });
      return;
    default:
      return;
  }
}

void SocketManager::loginExpired() {
  // Runs a turn later, so the session is looked up only now; if none is registered, nothing is
  // done.
  if (auto* s = platform::Get::tryFind<Session>()) s->end(Session::EndReason::SocketExpired);
}

void SocketManager::socketOnMessage(const QByteArray& chunk) { connection_->feed(chunk); }

// The frame must hold at least the trade header, since type and status are read from it without a
// length check.
void SocketManager::handleFrame(QByteArrayView frame) {
  const int type = ByteUtils::tradeType(frame.constData());
  const int status = ByteUtils::tradeStatus(frame.constData());
  if (status == 0) {
    handlePush(type, frame);
    return;
  }
  if (status == 3) {
    log(QStringLiteral("验证失败，登录过期"));
    dispatcherMessage(frame, kLoginExpired);
    return;
  }
  // The error status is the answer to the oldest order or cancel of its type.
  if (type == ST_OP_ORDER || type == ST_OP_CANCEL) pending_.dropOldest(type);
  if (status == 1 || status == 2 || status == 4) {
    log(QStringLiteral("验证错误，重新登录"));
    dispatcherMessage(frame, kErrorNotice);
    // The present connection is not closed here. A counted attempt follows after the pause, and
    // when it succeeds socketOnConnected() fails what still waits and logs in again.
    reconnect();
    return;
  }
  log(QStringLiteral("请求失败，错误码：") + QString::number(status));
  dispatcherMessage(frame, kErrorNotice);
}

void SocketManager::handlePush(int type, QByteArrayView frame) {
  const std::optional<ReqType> known = reqTypeValueOf(type);
  // A type that ReqType does not know is dropped without a log line.
  if (!known) return;
  switch (*known) {
    case SYS_OP_INIT:
      initHeartBeat();
      return;
    case SYS_HEART_BEAT:
      log(QStringLiteral("SOCKET：心跳检测"));
      heartBeatAnswer_->stop();
      return;
    case ST_OP_ORDER:
      log(QStringLiteral("SOCKET：委托下单回调"));
      dispatcherMessage(frame, kReply);
      return;
    case ST_OP_CANCEL:
      log(QStringLiteral("SOCKET：委托撤单回调"));
      dispatcherMessage(frame, kReply);
      return;
    case ST_MSG_POSITION:
      log(QStringLiteral("SOCKET：刷新持仓消息"));
      firePositionEvent();
      return;
    case ST_MSG_ORDER: {
      log(QStringLiteral("SOCKET：刷新委托消息"));
      // Asked for before decoding, so an unreadable body costs only the notice and the orders are
      // refreshed all the same.
      fireOrderEvent();
      OrderInfo order;
      if (!ByteUtils::decodeTradeBody(frame, order)) return;
      if (const std::optional<QString> notice = forcedCloseNotice(order)) {
        platform::Toaster::toast(*notice, kForcedCloseToast);
      }
      return;
    }
    case ST_MSG_STATE:
      log(QStringLiteral("SOCKET：订单状态消息"));
      fireOrderEvent();
      return;
    case ST_MSG_ASSET:
      // The time makes every line different, so the fixed text is passed as the kind by which a
      // burst of these lines can be recognised as alike.
      log(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + kAssetLine, kAssetLine);
      fireAssetEvent();
      return;
    case SYS_MSG_NOTIC:
      log(QStringLiteral("SOCKET：公告/通知，弹出消息"));
      eventbus().fire(EventMessageRefresh{});
      return;
    case SYS_SETTLE_NOTIC:
      log(QStringLiteral("SOCKET：结算交收，刷新资产，持仓"));
      fireOrderEvent();
      firePositionEvent();
      fireAssetEvent();
      return;
    case ST_MSG_MARGINRATE:
      log(QStringLiteral("SOCKET：持仓比例变动"));
      // The rate event goes out at once, while the asset refresh is debounced.
      eventbus().fire(EventPositionRefreshRate{});
      fireAssetEvent();
      return;
    case ST_MSG_RQ_CHANGE: {
      log(QStringLiteral("SOCKET：融券改变"));
      eventbus().fire(EventRQChange{});
      RqChangeMsg change;
      // Listeners have had EventRQChange by now whatever the state; only state 3 adds the toast.
      if (!ByteUtils::decodeTradeBody(frame, change) || change.rqstate() != 3) return;
      platform::Toaster::toast(QStringLiteral("您的") + fromStd(change.stockname()) + QStringLiteral("(") +
                                   fromStd(change.stockcode()) + QStringLiteral(")融券额度已失效"),
                               kLendingLapsedToast);
      return;
    }
    default:
      return;
  }
}

void SocketManager::initHeartBeat() {
  // A repeated init push starts the interval afresh and clears an answer clock left running. The
  // first heartbeat goes out one full interval later.
  destroyHeartBeat();
  heartBeatTimer_->start(timing_.heartbeatMs);
}

void SocketManager::destroyHeartBeat() {
  heartBeatTimer_->stop();
  heartBeatAnswer_->stop();
}

// If beats went out every 10 s with a limit of 30 s, restarting the clock at each beat would keep
// it from ever running out; left alone, it fires 30 s after the first unanswered one. A limit of 0
// turns the check off.
void SocketManager::sentHeart() {
  const bool live = socketStatus_ == SocketStatusConnected;
  sendMessage(PulseData());
  // The clock runs from the oldest heartbeat still unanswered.
  if (live && timing_.stallTimeoutMs > 0 && !heartBeatAnswer_->isActive()) heartBeatAnswer_->start(timing_.stallTimeoutMs);
}

void SocketManager::stalled(const QString& why) {
  // When a reply times out, the sender's callback runs before this and may already have closed the
  // channel; then there is nothing left to drop.
  if (socketStatus_ != SocketStatusConnected) return;
  connection_->dropStalled(why);
}

// Each call counts as an attempt and starts the pause over. Once the count has reached
// kMaxReconnects, a call only logs that the limit was passed.
void SocketManager::reconnect() { reconnects_->resume(); }

void SocketManager::socketOnError() {
  // dropped() raises the count only afterwards, so the number logged does not include the attempt
  // this drop leads to.
  log(QStringLiteral("socket连接失败，重连次数") + QString::number(reconnects_->count()));
  socketStatus_ = SocketStatusFailed;
  // The connection is gone with the error, as after an end of stream.
  socketOnDone();
}

void SocketManager::socketOnDone() {
  // The old connection's state is cleared before the schedule is told, so the next attempt starts
  // from a closed channel.
  closeConnection();
  reconnects_->dropped();
}

void SocketManager::closeSocket() {
  // Marked first, so that a drop reported while closing would not schedule a reconnect.
  reconnects_->closeOnPurpose();
  connection_->close();
  closeConnection();
}

void SocketManager::closeConnection() {
  if (!hadConnection_) return;
  log(QStringLiteral("socket连接关闭"));
  // A beat after the close would go through sendMessage(), show a network notice and open the
  // channel again.
  destroyHeartBeat();
  socketStatus_ = SocketStatusClosed;
  // Replies of a lost connection never come.
  pending_.failAll();
  // failAll() only posts its calls, so directly connected listeners learn that the link is down
  // before the senders get their failure replies.
  setLinkUp(false);
}

void SocketManager::debounceThenFire(const QString& key, std::function<void()> fire) {
  // The key keeps the three refreshes apart: a settlement push asks for all of them in a row, and
  // none may displace another. The second delay is a timer bound to this manager, so it dies with
  // it.
  debouncer_.debounce(key, timing_.debounceMs, [this, fire = std::move(fire)] {
    QTimer::singleShot(timing_.fireDelayMs, this, fire);
  });
}

void SocketManager::fireOrderEvent() {
  debounceThenFire(QStringLiteral("fireOrderEvent"), [] { eventbus().fire(EventOrderRefresh{}); });
}

void SocketManager::firePositionEvent() {
  debounceThenFire(QStringLiteral("firePositionEvent"), [] { eventbus().fire(EventPositionRefresh{}); });
}

void SocketManager::fireAssetEvent() {
  debounceThenFire(QStringLiteral("fireAssetEvent"), [] { eventbus().fire(EventAssetRefresh{}); });
}
