#include "body_limit.h"

#include <QTcpSocket>
#include <QTimer>
#include <optional>
#include <sys/socket.h>

namespace sandbox {

namespace {

// How long a refused client may go on sending before the connection is cut.
constexpr int kDrainMs = 5000;
// A head is looked for in the first this many bytes; a longer one never ends
// and counts towards the cap as a body would.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;

const QByteArray kRefusal =
    "HTTP/1.1 413 Payload Too Large\r\n"
    "Content-Type: application/json\r\n"
    "Content-Length: 52\r\n"
    "Connection: close\r\n\r\n"
    R"({"ok":false,"error":"the request body is too large"})";

std::optional<qint64> contentLength(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0) {
      bool ok = false;
      const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
      if (ok) return length;
    }
  }
  return std::nullopt;
}

// Watches one connection. Its slot is connected before the HTTP server's, so
// it sees every piece of a request before that server reads it.
class BodyGuard : public QObject {
 public:
  explicit BodyGuard(QTcpSocket* socket) : QObject(socket), socket_(socket) {
    connect(socket_, &QIODevice::readyRead, this, &BodyGuard::inspect);
  }

 private:
  void inspect() {
    // The HTTP server keeps a request inside a read transaction until it has
    // all of it: no transaction means a new request starts here.
    if (!socket_->isTransactionStarted()) {
      head_.clear();
      headLength_ = -1;
      seen_ = 0;
    }
    // The server has read everything before this piece.
    const qint64 fresh = socket_->bytesAvailable();
    if (headLength_ < 0 && head_.size() < kMaxHeadBytes) {
      head_ += socket_->peek(fresh);
      const qsizetype end = head_.indexOf("\r\n\r\n");
      if (end >= 0) {
        headLength_ = end + 4;
        if (contentLength(head_.left(end)).value_or(0) > BodyLimitedTcpServer::kMaxBodyBytes) return refuse();
        head_.clear();
      }
    }
    seen_ += fresh;
    const qint64 body = headLength_ < 0 ? seen_ : seen_ - headLength_;
    if (body > BodyLimitedTcpServer::kMaxBodyBytes) refuse();
  }

  void refuse() {
    // Nobody else reads this connection again, and what was kept goes.
    disconnect(socket_, &QIODevice::readyRead, nullptr, nullptr);
    head_.clear();
    if (socket_->isTransactionStarted()) socket_->commitTransaction();
    drain();
    connect(socket_, &QIODevice::readyRead, this, &BodyGuard::drain);
    connect(socket_, &QIODevice::bytesWritten, this, [this] {
      // The refusal is out: no more to send, so the client reads it and
      // the end of the stream, while what it still sends is dropped.
      if (socket_->bytesToWrite() == 0) ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
    });
    socket_->write(kRefusal);
    QTimer::singleShot(kDrainMs, socket_, [socket = socket_] { socket->abort(); });
  }

  void drain() { socket_->skip(socket_->bytesAvailable()); }

  QTcpSocket* socket_;
  QByteArray head_;
  qint64 headLength_ = -1;
  qint64 seen_ = 0;
};

}  // namespace

void BodyLimitedTcpServer::incomingConnection(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  new BodyGuard(socket);
  addPendingConnection(socket);
}

}  // namespace sandbox
