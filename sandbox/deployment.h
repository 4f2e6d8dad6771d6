// The deployment settings file (INI) that the application and the sandbox
// share: the configuration hosts, the AES key and IV of the services
// configuration, and the sandbox's own ports.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace sandbox {

struct ConfigurationHost {
  QString name;  // "production", "fallback1", "fallback2", "qa", "development"
  QUrl url;      // scheme://host:port/
};

struct Deployment {
  QList<ConfigurationHost> configuration;
  QByteArray aesKey;                       // 32 ASCII bytes
  QByteArray aesIv;                        // 16 ASCII bytes
  quint16 businessPort = 0;                // 0: a free port
  quint16 marketDataPort = 0;
  quint16 tradeSocketPort = 0;
  quint16 marketSocketPort = 0;
  QStringList configHosts;                 // names of the configuration entries served

  // Reads and checks the file; on failure answers nothing and sets `error`.
  static std::optional<Deployment> load(const QString& path, QString* error);

  const ConfigurationHost* host(const QString& name) const;
};

}  // namespace sandbox
