// The network-connectivity monitor: the current kinds of connection and a
// stream of their changes, over QNetworkInformation. Where the system offers
// no connectivity backend (a headless machine) the check fails with a
// platform error and no change is ever reported. Tests replace the backend,
// or put a monitor of their own in the locator.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

enum class ConnectivityKind { None, Wifi, Ethernet, Mobile, Bluetooth, Vpn, Other };

// The kinds of connection in use; a list holding None means no connection.
using ConnectivityKinds = QList<ConnectivityKind>;

class NetworkMonitor : public QObject {
  Q_OBJECT
 public:
  // Where the kinds come from; the system's by default.
  class Backend {
   public:
    virtual ~Backend() = default;
    // The current kinds, or nothing with `error` set when the platform
    // cannot tell.
    virtual std::optional<ConnectivityKinds> current(QString* error) = 0;
    // Calls `changed` on every change, for as long as the backend lives.
    virtual void follow(std::function<void(const ConnectivityKinds&)> changed) = 0;
  };

  // Over `backend`, the system's when null.
  explicit NetworkMonitor(std::unique_ptr<Backend> backend = nullptr);

  // The monitor registered in the locator (one over the system's backend
  // when none is).
  static NetworkMonitor& instance();

  // Asks for the current kinds; the answer comes at once. On a platform
  // error `onError` gets its text.
  void checkConnectivity(const std::function<void(const ConnectivityKinds&)>& onKinds,
                         const std::function<void(const QString&)>& onError) const;

  // Tests: a backend of their own; null restores the system's.
  void setBackend(std::unique_ptr<Backend> backend);

 signals:
  void connectivityChanged(const platform::ConnectivityKinds& kinds);

 private:
  void useBackend(std::unique_ptr<Backend> backend);
  std::unique_ptr<Backend> backend_;
  int generation_ = 0;
};

}  // namespace platform
