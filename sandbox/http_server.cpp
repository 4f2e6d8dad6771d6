/*
 * Turns each HTTP request into an ApiRequest, has the shared Sandbox decide the reply and sends
 * that reply at once or after a delay. listenLimited must have bound a listener before requests
 * arrive; from then on Qt calls handleRequest for each of them. The server's role travels with the
 * request, so one Sandbox can serve several listeners. The Sandbox is held by reference and must
 * outlive the server.
 */
#include "http_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "body_limit.h"
#include "controls.h"
#include "sandbox.h"

namespace sandbox {

namespace {

HttpMethod methodOf(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get: return HttpMethod::Get;
    case QHttpServerRequest::Method::Post: return HttpMethod::Post;
    default: return HttpMethod::Other;
  }
}

// Header names are matched without regard to case, as HTTP requires. The first match wins, and a
// missing header gives an empty array.
QByteArray header(const QHttpServerRequest& request, const QByteArray& name) {
  for (const auto& [key, value] : request.headers())
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

void write(QHttpServerResponder& responder, const ApiReply& reply) {
  responder.write(reply.body, {{"Content-Type", reply.contentType}},
                  static_cast<QHttpServerResponder::StatusCode>(reply.status));
}

// One console line per request: method, path and status only, never a body
// or a query string (they carry tokens and passwords).
void trace(const ApiRequest& request, const Dispatched& dispatched) {
  const char* method = request.method == HttpMethod::Get ? "GET" : request.method == HttpMethod::Post ? "POST" : "?";
  std::fprintf(stderr, "hcwt_sandbox: %s /%s -> %d%s\n", method, request.path.toUtf8().constData(),
               dispatched.reply.status, dispatched.delayMs ? " (delayed)" : "");
}

}  // namespace

HttpServer::HttpServer(ServerRole role, Sandbox& sandbox, QObject* parent)
    : QAbstractHttpServer(parent), role_(role), sandbox_(sandbox) {}

quint16 HttpServer::listenLimited(const QHostAddress& address, quint16 port) {
  auto* listener = new BodyLimitedTcpServer(this);
  if (!listener->listen(address, port)) {
    // A listener that failed is deleted here, or it would stay a child of this server until the
    // server goes.
    delete listener;
    return 0;
  }
  bind(listener);
  // Read back from the socket, because a requested port of 0 lets the system choose one.
  return listener->serverPort();
}

bool HttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  ApiRequest api;
  api.role = role_;
  api.method = methodOf(request.method());
  api.path = normalizedPath(request.url().path());
  api.query = request.query();
  api.body = request.body();
  api.peer = request.remoteAddress();
  api.contentType = header(request, "Content-Type");
  // Runs last, when the method, query and body are already in place.
  api.readParams(api.contentType);

  const Dispatched dispatched = sandbox_.dispatch(api);
  trace(api, dispatched);
  if (dispatched.delayMs <= 0) {
    QHttpServerResponder responder = makeResponder(request, socket);
    write(responder, dispatched.reply);
    return true;
  }
  // A delayed reply: the timer dies with the socket if the client gives up.
  auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
  // The responder can be moved but not copied, so the lambda shares ownership of it. The reply is
  // copied because dispatched ends with this call.
  QTimer::singleShot(dispatched.delayMs, socket, [responder, reply = dispatched.reply]() { write(*responder, reply); });
  // True although nothing is sent yet: false would make Qt go on to missingHandler, which writes a
  // reply of its own.
  return true;
}

void HttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  QHttpServerResponder responder = makeResponder(request, socket);
  responder.write(QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace sandbox
