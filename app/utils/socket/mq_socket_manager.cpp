/*
 * Keeps the market-data line connected and its subscriptions in step with it. Frames go from
 * connection_ to quotes_, which gathers them until the receive turn ends, and then to the event
 * bus as one event. The index, home and position keys outlast a connection, so
 * bindAllRoutingKeys() can subscribe them again whenever one comes up. Lost connections and failed
 * attempts are reported to reconnects_, while silenceTimer_ finds a line that is open but brings
 * no frames during a session.
 */
#include "utils/socket/mq_socket_manager.h"

#include <QTimer>
#include <memory>

#include "platform/get.h"
#include "utils/common/server_endpoints.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/market_frame_cutter.h"

namespace {

// Keys of `from` that none of `others` holds, in order.
QStringList keysNotIn(const QStringList& from, std::initializer_list<const QStringList*> others) {
  QStringList kept;
  for (const QString& key : from) {
    bool needed = false;
    for (const QStringList* other : others) needed = needed || other->contains(key);
    if (!needed) kept.append(key);
  }
  return kept;
}

// Appends the keys `list` lacks and answers them, each once.
QStringList addNew(QStringList& list, const QStringList& keys) {
  QStringList added;
  for (const QString& key : keys) {
    // The list is searched again after each append, so repeats within `keys` drop out too: list
    // {a} with keys {b, a, b} becomes {a, b}, and the answer is {b}.
    if (list.contains(key)) continue;
    list.append(key);
    added.append(key);
  }
  return added;
}

}  // namespace

MQSocketManager& MQSocketManager::getInstance() {
  return platform::Get::findOrPut<MQSocketManager>([] { return new MQSocketManager; });
}

MQSocketManager::MQSocketManager(QObject* parent)
    : QObject(parent), indexKeys_{QStringLiteral("000001_XSHG"), QStringLiteral("399001_XSHE"), QStringLiteral("000300_XSHG")},
      log_(new BurstLog(this)),
      connection_(new FramedConnection(
          std::make_unique<MarketFrameCutter>(), [this](QByteArrayView frame) { socketOnFrame(frame); }, this)),
      reconnects_(new ReconnectSchedule(
          kMaxReconnects, [this] { return open(); }, [this] { return timing_.reconnectPauseMs; },
          [this] { log(QStringLiteral("行情socket重连次数超过最大次数")); }, this)),
      silenceTimer_(new QTimer(this)) {
  // The stall time-out of the connection covers a frame cut short; this timer covers whole frames
  // that stop coming.
  silenceTimer_->setSingleShot(true);
  // A coarse timer may fire up to 5 % early: one check per period.
  silenceTimer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(silenceTimer_, &QTimer::timeout, this, [this] { checkSilence(); });
  QObject::connect(connection_, &FramedConnection::connected, this, [this] { socketOnConnected(); });
  QObject::connect(connection_, &FramedConnection::dropped, this,
                   [this](FramedConnection::DropReason reason) { socketOnDropped(reason); });
  connection_->setStallTimeoutMs(timing_.stallTimeoutMs);
  connection_->setFramesEndHandler([this] { socketOnFramesEnd(); });
  // This also bounds how many frames are gathered into one event.
  connection_->setFramesPerTurn(kQuotesPerTurn);
}

MQSocketManager::~MQSocketManager() = default;

void MQSocketManager::setTiming(const Timing& timing) {
  timing_ = timing;
  connection_->setStallTimeoutMs(timing.stallTimeoutMs);
  // A live line is measured afresh: its silence before the change no longer counts.
  if (connected()) watchSilence();
}

QStringList MQSocketManager::subscribedKeys() const {
  QStringList keys = indexKeys_;
  addNew(keys, homeKeys_);
  addNew(keys, positionKeys_);
  return keys;
}

void MQSocketManager::watchSilence() {
  heard_.start();
  excused_ = false;  // a new connection owes a frame within one period
  if (connected() && timing_.silenceTimeoutMs > 0) {
    silenceTimer_->start(timing_.silenceTimeoutMs);
  } else {
    silenceTimer_->stop();
  }
}

void MQSocketManager::checkSilence() {
  if (!connected() || timing_.silenceTimeoutMs <= 0) return;
  // Asked at every check, so that the gate sees every period go by.
  const bool inSession = sessionGate_ && sessionGate_(subscribedKeys());
  // Without a session gate inSession is false, and silence never drops the line. If three checks
  // in a row find the market closed, open and open, the first two restart the period and only the
  // third can drop the line.
  if (!inSession || excused_) {
    // A closed market explains any silence; a session that opens later gets
    // a whole period of its own from the first check that finds it open.
    excused_ = !inSession;
    heard_.start();
    silenceTimer_->start(timing_.silenceTimeoutMs);
    return;
  }
  // Frames restart heard_ but not the timer. With a time-out of 30000 ms and the last frame at
  // 12000, the check at 30000 finds 18000 ms of quiet and waits 12000 more, until 42000.
  const qint64 quiet = heard_.elapsed();
  if (quiet < timing_.silenceTimeoutMs) {
    silenceTimer_->start(int(timing_.silenceTimeoutMs - quiet));
    return;
  }
  // Comes back through socketOnDropped() as Stalled, so a silent line is handled like a lost one.
  connection_->dropStalled(QStringLiteral("no quote for %1ms while a market is in session").arg(quiet));
}

void MQSocketManager::log(const QString& line, const QString& kind) { log_->print(line, kind); }

void MQSocketManager::connect() { reconnects_->openNow(); }

bool MQSocketManager::open() {
  // Looked up at each attempt, so a changed endpoint applies from the next one on.
  const ServerEndpoints& endpoints = ServerEndpoints::current();
  return connection_->open(endpoints.marketSocketHost, static_cast<quint16>(endpoints.marketSocketPort));
}

// Listeners hear only of changes between up and not up. During disconnect() the step from connect
// to closing emits linkChanged(false), and the step from closing to close emits nothing.
void MQSocketManager::setStatus(ConnectStatusEnum status) {
  const bool wasUp = connected();
  connectStatus_ = status;
  if (wasUp != connected()) watchSilence();
  if (wasUp != connected()) emit linkChanged(connected());
}

void MQSocketManager::socketOnConnected() {
  reconnects_->connected();
  // Must come before bindAllRoutingKeys(), which does nothing unless the status is connected.
  setStatus(ConnectStatusEnum::connect);
  watchSilence();  // a replacing connection starts its own period too
  bindAllRoutingKeys();
  eventbus().fire(EventMQConnected{});
}

void MQSocketManager::socketOnDropped(FramedConnection::DropReason reason) {
  switch (reason) {
    case FramedConnection::DropReason::ConnectFailed:
    case FramedConnection::DropReason::ConnectTimeout:
      // Only an attempt failed: a live connection beside it is untouched, so the status stays as
      // it is.
      reconnects_->attemptFailed();
      return;
    case FramedConnection::DropReason::BadFrame:
      log(QStringLiteral("行情socket数据错误：") + connection_->lastError());
      break;
    case FramedConnection::DropReason::Stalled:
      log(QStringLiteral("行情socket无响应：") + connection_->lastError());
      break;
    case FramedConnection::DropReason::Error:
    case FramedConnection::DropReason::EndOfStream:
      break;
  }
  log(QStringLiteral("行情socket连接断开"));
  setStatus(ConnectStatusEnum::close);
  reconnects_->dropped();
}

void MQSocketManager::disconnect() {
  reconnects_->closeOnPurpose();
  connection_->abandonAttempt();
  if (!connected()) return;
  // close() emits no dropped(), so socketOnDropped() does not run and the status is moved on here.
  setStatus(ConnectStatusEnum::closing);
  connection_->close();
  setStatus(ConnectStatusEnum::close);
}

void MQSocketManager::reconnect() {
  // An attempt already under way is kept; only a live connection is replaced.
  if (connected()) disconnect();
  connect();
}

// A `control` of 1 subscribes the keys and 0 withdraws them. The last argument of the message is 0
// for delayed quotes and 1 otherwise.
void MQSocketManager::subscribeStock(const QStringList& keys, int control) {
  const bool delayed = SharedPrefs::getBool(PrefKeys::isDelayMarket, true);
  sendMessage(MQSubscribe(keys, control, delayed ? 0 : 1));
  // Tells that the request was made, not that the server accepted it.
  if (control == 1 && connected() && !keys.isEmpty()) emit subscribed(keys);
}

void MQSocketManager::sendMessage(const MQSubscribe& message) {
  // The message is not queued. Only keys held in one of the three lists are sent again, by
  // bindAllRoutingKeys(), once the line is up.
  if (!connection_->isOpen()) {
    reconnect();
    return;
  }
  if (!connected()) return;
  if (const std::optional<QByteArray> frame = message.parse()) connection_->write(*frame);
}

void MQSocketManager::bindAllRoutingKeys() {
  if (!connected()) return;
  // The withdrawal has to go out before the subscriptions, or it would cancel them.
  deleteAllRoutingKeys();
  subscribeStock(indexKeys_, 1);
  if (!homeKeys_.isEmpty()) subscribeStock(homeKeys_, 1);
  if (!positionKeys_.isEmpty()) subscribeStock(positionKeys_, 1);
}

// Withdraws the keys at the server only; the lists stay filled, as bindAllRoutingKeys() reads them
// right afterwards.
void MQSocketManager::deleteAllRoutingKeys() {
  if (!connected()) return;
  subscribeStock(indexKeys_ + homeKeys_ + positionKeys_, 0);
}

// Without a connection the keys are neither sent nor remembered. Only keys new to the home list
// are sent, even if the position list already holds them.
void MQSocketManager::addRoutingKey(const QStringList& keys) {
  if (!connected()) return;
  const QStringList added = addNew(homeKeys_, keys);
  if (!added.isEmpty()) subscribeStock(added, 1);
}

void MQSocketManager::addPositionRoutingKey(const QStringList& keys) {
  if (!connected()) return;
  const QStringList added = addNew(positionKeys_, keys);
  if (!added.isEmpty()) subscribeStock(added, 1);
}

void MQSocketManager::deleteRoutingKey() {
  if (!connected()) return;
  // With home keys {A, B} and position keys {B}, only A is withdrawn: B is still needed for the
  // positions, although the home list is emptied whole.
  const QStringList unused = keysNotIn(homeKeys_, {&positionKeys_, &indexKeys_});
  if (!unused.isEmpty()) subscribeStock(unused, 0);
  homeKeys_.clear();
}

void MQSocketManager::deleteAllPositionRoutingKeys() {
  if (!connected()) return;
  // The same rule the other way round: a key that the home list or the indices still use stays
  // subscribed.
  const QStringList unused = keysNotIn(positionKeys_, {&homeKeys_, &indexKeys_});
  if (!unused.isEmpty()) subscribeStock(unused, 0);
  positionKeys_.clear();
}

// These bytes take the same path as those from the socket, so their frames arrive in
// socketOnFrame() and are sliced into turns alike.
void MQSocketManager::socketOnMessage(const QByteArray& chunk) { connection_->feed(chunk); }

// The cutter hands out whole frames only, so the header can be cut off even when the body is
// empty. A frame that cannot be decoded is logged and passed over, and the connection stays up.
void MQSocketManager::socketOnFrame(QByteArrayView frame) {
  if (!quotes_.decode(frame.sliced(ByteUtils::kMarketHeaderSize))) log(QStringLiteral("行情数据无法解析"));
}

// When take() answers null no event is fired, yet the turn still counts as a sign of life.
void MQSocketManager::socketOnFramesEnd() {
  // Any frame shows the line alive, whatever key it quotes.
  heard_.start();
  // The quotes of the turn go out together: one delivery to each listener.
  if (std::shared_ptr<const EventMarket> quotes = quotes_.take()) eventbus().fire(std::move(quotes));
}
