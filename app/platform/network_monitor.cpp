/*
 * Translates the state Qt reports about the network into connectivity kinds, for one-off checks
 * and for a change signal. The monitor owns one backend at a time and subscribes to it as soon as
 * it is installed, so construction already starts the reports. Both the check and the reports of
 * the system backend go through the same translation.
 */
#include "platform/network_monitor.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QPointer>

#include "platform/get.h"

namespace platform {

namespace {

ConnectivityKinds kindsOf(const QNetworkInformation& info) {
  // Disconnected wins over whatever medium is reported, so None stands alone in its list.
  if (info.reachability() == QNetworkInformation::Reachability::Disconnected) return {ConnectivityKind::None};
  switch (info.transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi: return {ConnectivityKind::Wifi};
    case QNetworkInformation::TransportMedium::Ethernet: return {ConnectivityKind::Ethernet};
    case QNetworkInformation::TransportMedium::Cellular: return {ConnectivityKind::Mobile};
    case QNetworkInformation::TransportMedium::Bluetooth: return {ConnectivityKind::Bluetooth};
    // An unknown medium lands here too: connected, but by means Qt cannot name.
    default: return {ConnectivityKind::Other};
  }
}

class SystemBackend final : public NetworkMonitor::Backend {
 public:
  std::optional<ConnectivityKinds> current(QString* error) override {
    QNetworkInformation* info = load();
    if (!info) {
      *error = QStringLiteral("no network information backend on this system");
      return std::nullopt;
    }
    if (info->reachability() == QNetworkInformation::Reachability::Unknown) {
      *error = QStringLiteral("network reachability unknown");
      return std::nullopt;
    }
    return kindsOf(*info);
  }
  void follow(std::function<void(const ConnectivityKinds&)> changed) override {
    QNetworkInformation* info = load();
    if (!info) return;
    // Either signal rereads the whole state, so a change of both properties may report the same
    // kinds twice.
    auto report = [info, changed] { changed(kindsOf(*info)); };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, &context_, report);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, &context_, report);
  }

 private:
  static QNetworkInformation* load() {
    if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
    return QNetworkInformation::instance();
  }
  // Receiver of both connections: destroying the backend cuts them, while the information object
  // belongs to Qt and lives on.
  QObject context_;
};

}  // namespace

NetworkMonitor& NetworkMonitor::instance() {
  return Get::findOrPut<NetworkMonitor>([] { return new NetworkMonitor; });
}

NetworkMonitor::NetworkMonitor(std::unique_ptr<Backend> backend) { setBackend(std::move(backend)); }

void NetworkMonitor::setBackend(std::unique_ptr<Backend> backend) {
  useBackend(backend ? std::move(backend) : std::make_unique<SystemBackend>());
}

void NetworkMonitor::useBackend(std::unique_ptr<Backend> backend) {
  backend_ = std::move(backend);
  // Reports carry the number of their backend: after a replacement raises it from 1 to 2, a late
  // report numbered 1 is dropped.
  const int generation = ++generation_;
  backend_->follow([this, generation](const ConnectivityKinds& kinds) {
    if (generation == generation_) emit connectivityChanged(kinds);
  });
}

void NetworkMonitor::checkConnectivity(const std::function<void(const ConnectivityKinds&)>& onKinds,
                                       const std::function<void(const QString&)>& onError) const {
  QString error;
  if (auto kinds = backend_->current(&error)) {
    onKinds(*kinds);
  } else if (onError) {
    onError(error);
  }
}

}  // namespace platform
