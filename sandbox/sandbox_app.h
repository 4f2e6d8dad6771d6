// Starts the sandbox's listeners from the deployment settings and describes
// where they listen.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "api_types.h"
#include "deployment.h"
#include "json.h"

namespace sandbox {

class HttpServer;
struct Endpoints;
class MarketSocketServer;
class SocketConnections;
class Sandbox;
class TradeSocketServer;

struct StartOptions {
  QString deploymentPath;
  quint64 seed = 1;
  int stocks = 0;  // 0: the default count
};

class SandboxApp : public QObject {
  Q_OBJECT
 public:
  explicit SandboxApp(QObject* parent = nullptr);
  ~SandboxApp() override;

  // Builds the market and listens on every port; false with `error` set when
  // the settings are wrong or a port is taken.
  bool start(const StartOptions& options, QString* error);

  // {business_port, market_data_port, trade_socket_port, market_socket_port,
  //  business_url, market_data_url, config: {name: url}, seed, instruments, stocks}
  const Json& ready() const { return ready_; }

 private:
  HttpServer* listenHttp(ServerRole role, const QString& host, quint16 port, quint16* bound, QString* error);
  bool listenSockets(quint16 tradePort, quint16 marketPort, Endpoints* endpoints, QString* error);

  std::unique_ptr<Sandbox> sandbox_;
  std::vector<HttpServer*> servers_;
  TradeSocketServer* tradeSocket_ = nullptr;
  MarketSocketServer* marketSocket_ = nullptr;
  SocketConnections* socketConnections_ = nullptr;
  Json ready_;
};

}  // namespace sandbox
