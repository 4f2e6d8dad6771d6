#include "utils/socket/mq_socket_manager.h"

#include <QDebug>
#include <QTcpSocket>

#include "common/config/server_endpoints.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"

namespace {

void log(const QString& line) { qInfo().noquote() << line; }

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
    if (list.contains(key)) continue;
    list.append(key);
    added.append(key);
  }
  return added;
}

}  // namespace

MQSocketManager& MQSocketManager::getInstance() {
  // Never destroyed: its socket must not outlive the application object.
  static auto* instance = new MQSocketManager;
  return *instance;
}

MQSocketManager::MQSocketManager()
    : context_(std::make_unique<QObject>()),
      indexKeys_{QStringLiteral("000001_XSHG"), QStringLiteral("399001_XSHE"), QStringLiteral("000300_XSHG")} {}

MQSocketManager::~MQSocketManager() = default;

void MQSocketManager::connect() {
  if (attempt_) return;
  auto* socket = new QTcpSocket(context_.get());
  attempt_ = socket;
  QObject::connect(socket, &QTcpSocket::connected, context_.get(), [this, socket] {
    if (attempt_ == socket) adopt(socket);
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, context_.get(), [this, socket] {
    if (attempt_ == socket) dropAttempt();
  });
  const ServerEndpoints& endpoints = ServerEndpoints::current();
  socket->connectToHost(endpoints.marketSocketHost, static_cast<quint16>(endpoints.marketSocketPort));
}

void MQSocketManager::retire(QTcpSocket* socket) {
  QObject::disconnect(socket, nullptr, context_.get(), nullptr);
  socket->abort();
  socket->deleteLater();
}

void MQSocketManager::dropAttempt() {
  QTcpSocket* socket = attempt_;
  attempt_ = nullptr;
  if (socket) retire(socket);
}

void MQSocketManager::adopt(QTcpSocket* socket) {
  attempt_ = nullptr;
  QObject::disconnect(socket, nullptr, context_.get(), nullptr);
  disconnect();  // the connection this one replaces
  socket_ = socket;
  receiveBuffer_.reset();
  connectStatus_ = ConnectStatusEnum::connect;
  QObject::connect(socket, &QIODevice::readyRead, context_.get(), [this, socket] {
    if (socket_ != socket) return;
    const QByteArray chunk = socket->readAll();
    socketOnMessage(chunk);
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, context_.get(), [this, socket] { onDropped(socket); });
  QObject::connect(socket, &QAbstractSocket::disconnected, context_.get(), [this, socket] { onDropped(socket); });
  bindAllRoutingKeys();
  eventbus().fire(EventMQConnected{});
}

void MQSocketManager::onDropped(QTcpSocket* socket) {
  if (socket != socket_) return;
  log(QStringLiteral("行情socket连接断开"));
  disconnect();
}

void MQSocketManager::disconnect() {
  dropAttempt();
  if (!connected()) return;
  connectStatus_ = ConnectStatusEnum::closing;
  if (socket_) {
    retire(socket_);
    socket_ = nullptr;
  }
  receiveBuffer_.reset();
  connectStatus_ = ConnectStatusEnum::close;
}

void MQSocketManager::reconnect() {
  // An attempt already under way is kept; only a live connection is replaced.
  if (connected()) disconnect();
  connect();
}

void MQSocketManager::subscribeStock(const QStringList& keys, int control) {
  const bool delayed = SharedPrefs::getBool(PrefKeys::isDelayMarket, true);
  sendMessage(MQSubscribe(keys, control, delayed ? 0 : 1));
}

void MQSocketManager::sendMessage(const MQSubscribe& message) {
  if (!socket_) {
    reconnect();
    return;
  }
  if (!connected()) return;
  if (const std::optional<QByteArray> frame = message.parse()) socket_->write(*frame);
}

void MQSocketManager::bindAllRoutingKeys() {
  if (!connected()) return;
  deleteAllRoutingKeys();
  subscribeStock(indexKeys_, 1);
  if (!homeKeys_.isEmpty()) subscribeStock(homeKeys_, 1);
  if (!positionKeys_.isEmpty()) subscribeStock(positionKeys_, 1);
}

void MQSocketManager::deleteAllRoutingKeys() {
  if (!connected()) return;
  subscribeStock(indexKeys_ + homeKeys_ + positionKeys_, 0);
}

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
  const QStringList unused = keysNotIn(homeKeys_, {&positionKeys_, &indexKeys_});
  if (!unused.isEmpty()) subscribeStock(unused, 0);
  homeKeys_.clear();
}

void MQSocketManager::deleteAllPositionRoutingKeys() {
  if (!connected()) return;
  const QStringList unused = keysNotIn(positionKeys_, {&homeKeys_, &indexKeys_});
  if (!unused.isEmpty()) subscribeStock(unused, 0);
  positionKeys_.clear();
}

void MQSocketManager::socketOnMessage(QByteArrayView chunk) {
  const FrameCutter::Result result = receiveBuffer_.feed(chunk);
  for (const QByteArray& frame : result.frames) {
    auto push = std::make_shared<HqMsg::HqMsgReq>();
    if (!push->ParseFromArray(frame.constData() + ByteUtils::kMarketHeaderSize,
                              static_cast<int>(frame.size()) - ByteUtils::kMarketHeaderSize)) {
      log(QStringLiteral("行情数据无法解析"));
      continue;
    }
    // The quote shares its owner: no copy per push. An absent quote reads as
    // the empty default instance.
    std::shared_ptr<const HqMsg::YsHqInfo> quote(push, &push->yshqinfo());
    eventbus().fire(EventMarket{std::move(quote)});
  }
  if (!result.error.isEmpty()) {
    log(QStringLiteral("行情socket数据错误：") + result.error);
    disconnect();
    receiveBuffer_.reset();
  }
}
