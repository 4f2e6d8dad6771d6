#include "utils/socket/framed_connection.h"

#include <QTcpSocket>
#include <QTimer>

FramedConnection::FramedConnection(std::unique_ptr<FrameCutter> cutter, QObject* parent)
    : QObject(parent), cutter_(std::move(cutter)), connectTimer_(new QTimer(this)) {
  connectTimer_->setSingleShot(true);
  QObject::connect(connectTimer_, &QTimer::timeout, this, [this] {
    failAttempt(DropReason::ConnectTimeout, QStringLiteral("connect timed out"));
  });
}

FramedConnection::~FramedConnection() = default;

QString FramedConnection::reasonText(DropReason reason) {
  switch (reason) {
    case DropReason::Error:
      return QStringLiteral("error");
    case DropReason::EndOfStream:
      return QStringLiteral("end of stream");
    case DropReason::BadFrame:
      return QStringLiteral("bad frame");
    case DropReason::ConnectFailed:
      return QStringLiteral("connect failed");
    case DropReason::ConnectTimeout:
      return QStringLiteral("connect timed out");
  }
  return {};
}

bool FramedConnection::open(const QString& host, quint16 port, int timeoutMs) {
  if (attempt_) return false;
  auto* socket = new QTcpSocket(this);
  attempt_ = socket;
  QObject::connect(socket, &QTcpSocket::connected, this, [this, socket] {
    if (attempt_ == socket) adopt(socket);
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
    if (attempt_ == socket) failAttempt(DropReason::ConnectFailed, socket->errorString());
  });
  if (timeoutMs > 0) connectTimer_->start(timeoutMs);
  socket->connectToHost(host, port);
  return true;
}

void FramedConnection::retire(QTcpSocket* socket) {
  QObject::disconnect(socket, nullptr, this, nullptr);
  socket->abort();
  socket->deleteLater();
}

void FramedConnection::abandonAttempt() {
  connectTimer_->stop();
  QTcpSocket* socket = attempt_;
  attempt_ = nullptr;
  if (socket) retire(socket);
}

void FramedConnection::failAttempt(DropReason reason, const QString& error) {
  if (!attempt_) return;
  abandonAttempt();
  lastError_ = error;
  emit dropped(reason);
}

void FramedConnection::adopt(QTcpSocket* socket) {
  connectTimer_->stop();
  attempt_ = nullptr;
  QObject::disconnect(socket, nullptr, this, nullptr);
  // The connection this one replaces goes first.
  if (socket_) retire(socket_);
  ++generation_;
  cutter_->reset();
  socket_ = socket;
  QObject::connect(socket, &QIODevice::readyRead, this, [this, socket] {
    if (socket_ == socket) feed(socket->readAll());
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
    if (socket_ == socket) drop(DropReason::Error, socket->errorString());
  });
  QObject::connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
    if (socket_ == socket) drop(DropReason::EndOfStream, QStringLiteral("end of stream"));
  });
  emit connected();
}

void FramedConnection::drop(DropReason reason, const QString& error) {
  if (!socket_) {
    cutter_->reset();
    return;
  }
  ++generation_;
  retire(socket_);
  socket_ = nullptr;
  cutter_->reset();
  lastError_ = error;
  emit dropped(reason);
}

void FramedConnection::feed(QByteArrayView chunk) {
  const quint64 generation = generation_;
  const FrameCutter::Result result = cutter_->feed(chunk);
  for (const QByteArray& frame : result.frames) {
    emit this->frame(frame);
    // A handler may have ended or replaced the connection: the rest is void.
    if (generation_ != generation) return;
  }
  if (!result.error.isEmpty()) drop(DropReason::BadFrame, result.error);
}

bool FramedConnection::write(const QByteArray& bytes) {
  if (!socket_) return false;
  socket_->write(bytes);
  return true;
}

void FramedConnection::close() {
  abandonAttempt();
  if (!socket_) return;
  ++generation_;
  retire(socket_);
  socket_ = nullptr;
  cutter_->reset();
}
