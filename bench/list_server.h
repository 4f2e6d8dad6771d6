// A server on 127.0.0.1 that answers every request with one body, from a
// thread of its own: the server's work is not the terminal's, and must not
// count as holding the terminal's UI thread.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace bench_net {

class ListServer : public QTcpServer {
 public:
  explicit ListServer(const QByteArray& body) : body_(body) {
    moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(this, [this] { listen(QHostAddress::LocalHost); }, Qt::BlockingQueuedConnection);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answerOnceRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  ~ListServer() override {
    // Its sockets live on its thread and go with it.
    QMetaObject::invokeMethod(this, [this] {
      for (QTcpSocket* socket : findChildren<QTcpSocket*>()) delete socket;
      close();
      moveToThread(QCoreApplication::instance()->thread());
    }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

 private:
  void answerOnceRead(QTcpSocket* socket) {
    QByteArray& seen = seen_[socket];
    seen += socket->readAll();
    const qsizetype headEnd = seen.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QByteArray head = seen.left(headEnd).toLower();
    const qsizetype at = head.indexOf("content-length:");
    const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
    if (seen.size() < headEnd + 4 + length) return;
    seen_.remove(socket);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
    socket->disconnectFromHost();
  }

  QByteArray body_;
  QHash<QTcpSocket*, QByteArray> seen_;
  QThread thread_;
};

}  // namespace bench_net
