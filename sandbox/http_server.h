// One HTTP listener of the sandbox. Every request is handled in one place and
// dispatched on its path (Qt HttpServer 6.4 routes by pattern only).
#pragma once

#include <QAbstractHttpServer>

#include "api_types.h"

namespace sandbox {

class Sandbox;

class HttpServer : public QAbstractHttpServer {
  Q_OBJECT
 public:
  HttpServer(ServerRole role, Sandbox& sandbox, QObject* parent = nullptr);

  // Listens like listen(), with request bodies over 32 MiB refused before
  // they are read (body_limit.h); the port bound, 0 when none.
  quint16 listenLimited(const QHostAddress& address, quint16 port);

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  ServerRole role_;
  Sandbox& sandbox_;
};

}  // namespace sandbox
