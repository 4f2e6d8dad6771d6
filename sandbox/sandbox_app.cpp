/*
 * Brings the sandbox up in one pass and records where it can be reached. The steps build on each
 * other: the settings give the keys and ports, the sandbox is made from them, and the listeners
 * take references to it. Ports are read back after listening, handed to the sandbox and then
 * published in the ready description. A step that fails sets the error text and ends the start,
 * leaving what was already opened to the destructor.
 */
#include "sandbox_app.h"

#include <QHash>
#include <QHostAddress>
#include <cstdio>

#include "http_server.h"
#include "market.h"
#include "market_socket_server.h"
#include "sandbox.h"
#include "socket_connections.h"
#include "socket_controls.h"
#include "trade_socket_server.h"

namespace sandbox {

namespace {

QString baseUrl(const QString& host, quint16 port) { return QStringLiteral("http://%1:%2/").arg(host).arg(port); }

}  // namespace

SandboxApp::SandboxApp(QObject* parent) : QObject(parent) {}

// The connection table goes last because both socket services were given a reference to it. After
// a start that failed early these pointers are still null, and deleting null does nothing.
SandboxApp::~SandboxApp() {
  // The socket services hold on to the order book and the sessions: they go
  // before the sandbox that owns those.
  delete tradeSocket_;
  delete marketSocket_;
  delete socketConnections_;
}

// Returns null and sets the error when nothing could be bound, which a bound port of 0 signals.
HttpServer* SandboxApp::listenHttp(ServerRole role, const QString& host, quint16 port, quint16* bound, QString* error) {
  auto* server = new HttpServer(role, *sandbox_, this);
  *bound = server->listenLimited(QHostAddress(host), port);
  if (*bound == 0) {
    *error = QStringLiteral("cannot listen on %1:%2").arg(host).arg(port);
    delete server;
    return nullptr;
  }
  servers_.push_back(server);
  return server;
}

// The table comes first, since both services take it by reference. The test controls are
// registered once both sides listen, so a failed start adds none.
bool SandboxApp::listenSockets(quint16 tradePort, quint16 marketPort, Endpoints* endpoints, QString* error) {
  socketConnections_ = new SocketConnections(this);
  tradeSocket_ = new TradeSocketServer(sandbox_->accounts(), sandbox_->tradeBook(), *socketConnections_, this);
  marketSocket_ = new MarketSocketServer(sandbox_->market(), sandbox_->tradeBook(), *socketConnections_, this);
  // The market side is not tried after the trade side fails, so the error keeps naming the first
  // failure.
  if (!tradeSocket_->listen(tradePort, error) || !marketSocket_->listen(marketPort, error)) return false;
  endpoints->tradeSocketPort = tradeSocket_->port();
  endpoints->marketSocketPort = marketSocket_->port();
  registerSocketControls(sandbox_->controls(), *socketConnections_, *tradeSocket_, *marketSocket_);
  return true;
}

bool SandboxApp::start(const StartOptions& options, QString* error) {
  const auto deployment = Deployment::load(options.deploymentPath, error);
  if (!deployment) return false;
  // Zero and negative counts both select the default: -5 is not refused, while a positive count
  // outside the limits is.
  const int stocks = options.stocks > 0 ? options.stocks : Market::kDefaultStocks;
  if (stocks < Market::kMinStocks || stocks > Market::kMaxStocks) {
    *error = QStringLiteral("--instruments must lie in %1..%2").arg(Market::kMinStocks).arg(Market::kMaxStocks);
    return false;
  }
  sandbox_ = std::make_unique<Sandbox>(deployment->aesKey, deployment->aesIv, options.seed, stocks);
  // The sandbox's mail goes to its console, where tests and people read it.
  sandbox_->setMailer([](const QString& email, const QString& code) {
    const QByteArray line = "HCWT_SANDBOX_MAIL " + email.toUtf8() + ' ' + code.toUtf8() + '\n';
    std::fputs(line.constData(), stdout);
    // Piped output is usually buffered in blocks, so without the flush a reader waiting for the
    // code could wait indefinitely.
    std::fflush(stdout);
  });

  const QString loopback = QStringLiteral("127.0.0.1");
  Endpoints endpoints;
  if (!listenHttp(ServerRole::Business, loopback, deployment->businessPort, &endpoints.businessPort, error) ||
      !listenHttp(ServerRole::MarketData, loopback, deployment->marketDataPort, &endpoints.marketDataPort, error) ||
      !listenSockets(deployment->tradeSocketPort, deployment->marketSocketPort, &endpoints, error))
    return false;
  sandbox_->setEndpoints(endpoints);

  // Entries with the same fixed host and port share one listener.
  Json configUrls = Json::object();
  QHash<QString, quint16> shared;
  for (const QString& name : deployment->configHosts) {
    const QUrl url = deployment->host(name)->url;
    const QString key = QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
    quint16 bound = 0;
    if (url.port() != 0 && shared.contains(key)) {
      bound = shared.value(key);
    } else {
      if (!listenHttp(ServerRole::Configuration, url.host(), quint16(url.port()), &bound, error)) return false;
      shared.insert(key, bound);
    }
    // Uses the bound port, not the configured one, so an entry with port 0 is published with its
    // real port.
    configUrls[utf8(name)] = utf8(baseUrl(url.host(), bound));
  }

  const int instruments = int(sandbox_->market().instruments().size());
  ready_ = Json::object();
  ready_["business_port"] = endpoints.businessPort;
  ready_["market_data_port"] = endpoints.marketDataPort;
  ready_["trade_socket_port"] = endpoints.tradeSocketPort;
  ready_["market_socket_port"] = endpoints.marketSocketPort;
  ready_["business_url"] = utf8(baseUrl(loopback, endpoints.businessPort));
  ready_["market_data_url"] = utf8(baseUrl(loopback, endpoints.marketDataPort));
  ready_["config"] = configUrls;
  ready_["seed"] = options.seed;
  ready_["instruments"] = instruments;
  ready_["stocks"] = stocks;
  return true;
}

}  // namespace sandbox
