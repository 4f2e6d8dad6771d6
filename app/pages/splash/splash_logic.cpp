#include <QDebug>

#include "common/config/deployment_settings.h"
#include "common/config/server_endpoints.h"
#include "common/config/services_config.h"
#include "pages/splash/splash_page.h"
#include "services/api/common_api.h"

namespace {

enum Environment : qint64 { kProduction = 0, kQA = 1, kDevelopment = 2 };

// Production hosts in the order they are tried.
QString productionHost(int index) {
  const DeploymentSettings& settings = DeploymentSettings::current();
  switch (index) {
    case 0: return settings.production;
    case 1: return settings.fallback1;
    default: return settings.fallback2;
  }
}
constexpr int kProductionHosts = 3;

std::optional<int> decimalPort(const QString& text) {
  bool ok = false;
  const int port = text.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return port;
}

}  // namespace

void SplashLogic::getServicesConfig() {
  auto done = [this](const RespServicesConfig& config) { handleServiceConfig(config); };
  switch (ServicesConfig::getHomeEnvironment()) {
    case kProduction: getOnlineServicesConfig(0); break;
    case kQA: CommonApi::getQAServicesConfig(this, done); break;
    case kDevelopment: CommonApi::getDevServicesConfig(this, done); break;
    default: break;
  }
}

void SplashLogic::getOnlineServicesConfig(int hostIndex) {
  CommonApi::getOnlineServicesConfig(
      this, productionHost(hostIndex), [this](const RespServicesConfig& config) { handleServiceConfig(config); },
      [this, hostIndex](const BaseResponse&) {
        // The next host at once; after the last one the start-up stays where it is.
        if (hostIndex + 1 < kProductionHosts) getOnlineServicesConfig(hostIndex + 1);
      });
}

void SplashLogic::handleServiceConfig(const RespServicesConfig& config) {
  // Work on a copy so that a bad port leaves the endpoints as they were.
  ServerEndpoints endpoints = ServerEndpoints::current();
  for (const ServicesConfigInfo& entry : config.data) {
    const bool known = entry.cnf_name == QLatin1String("tradestock") || entry.cnf_name == QLatin1String("hqsocket") ||
                       entry.cnf_name == QLatin1String("financeappapi") ||
                       entry.cnf_name == QLatin1String("hqdataapistc");
    if (!known) continue;
    const auto port = decimalPort(entry.svr_port);
    if (!port) {
      qWarning().noquote() << "services configuration:" << entry.cnf_name << "has no decimal port";
      return;
    }
    const QString base = entry.svr_addr + QLatin1Char(':') + entry.svr_port + QLatin1Char('/');
    if (entry.cnf_name == QLatin1String("tradestock")) {
      endpoints.tradeSocketHost = entry.svr_addr;
      endpoints.tradeSocketPort = *port;
    } else if (entry.cnf_name == QLatin1String("hqsocket")) {
      endpoints.marketSocketHost = entry.svr_addr;
      endpoints.marketSocketPort = *port;
    } else if (entry.cnf_name == QLatin1String("financeappapi")) {
      endpoints.businessApiBaseUrl = base;
    } else {
      endpoints.marketDataApiBaseUrl = base;
    }
  }
  ServerEndpoints::current() = endpoints;
  emit endpointsReady();
}
