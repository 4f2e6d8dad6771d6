// A tiny HTTP/1.1 server on 127.0.0.1 for the API tests: answers each path
// with a canned reply and keeps every request it saw. One request per
// connection, as the client asks for ("Connection: Close").
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace api_testing {

struct SeenRequest {
  QByteArray method;
  QString path;
  // Decoded query items in the order sent.
  QList<QPair<QString, QString>> query;
  QByteArray body;

  QString queryValue(const QString& key) const {
    for (const auto& [k, v] : query) {
      if (k == key) return v;
    }
    return QString();
  }
  QStringList queryKeys() const {
    QStringList keys;
    for (const auto& item : query) keys << item.first;
    return keys;
  }
};

class FakeHttpServer : public QObject {
 public:
  FakeHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  // scheme://host:port/
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

  // The reply to `path` (with its leading "/"); unknown paths get 404.
  void reply(const QString& path, const QByteArray& body, int status = 200) { replies_[path] = {status, body}; }

  const QList<SeenRequest>& requests() const { return requests_; }

 private:
  struct Canned {
    int status = 200;
    QByteArray body;
  };

  void onData(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    qsizetype length = 0;
    for (const QByteArray& line : lines) {
      const qsizetype colon = line.indexOf(':');
      if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
        length = line.mid(colon + 1).trimmed().toLongLong();
      }
    }
    if (buffer.size() < headerEnd + 4 + length) return;

    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QUrl url(QString::fromLatin1(requestLine.value(1)));
    SeenRequest seen;
    seen.method = requestLine.value(0);
    seen.path = url.path();
    seen.query = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    seen.body = buffer.mid(headerEnd + 4, length);
    requests_.append(seen);
    buffers_.remove(socket);

    const Canned canned = replies_.value(seen.path, Canned{404, QByteArray("not found")});
    QByteArray out = "HTTP/1.1 " + QByteArray::number(canned.status) + " X\r\n";
    out += "Content-Type: application/json;charset=UTF-8\r\n";
    out += "Content-Length: " + QByteArray::number(canned.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += canned.body;
    socket->write(out);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QString, Canned> replies_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QList<SeenRequest> requests_;
};

// A base URL on which nothing listens: every request fails at once.
inline QString refusingBaseUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

}  // namespace api_testing
