// The TCP listener under the sandbox's HTTP servers, which refuses a request
// body over a cap before Qt's HTTP server has kept it: that server holds a
// whole request in memory (twice, while it parses) before anyone sees it.
//
// An announced Content-Length over the cap is refused as soon as the head is
// in, before any of the body is read; a chunked body is counted as it comes
// and refused once it passes the cap. Either way the client gets 413 and the
// connection closes; what it still sends is read and dropped.
#pragma once

#include <QTcpServer>

namespace sandbox {

class BodyLimitedTcpServer : public QTcpServer {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxBodyBytes = qint64(32) << 20;

  explicit BodyLimitedTcpServer(QObject* parent = nullptr) : QTcpServer(parent) {}

 protected:
  void incomingConnection(qintptr descriptor) override;
};

}  // namespace sandbox
