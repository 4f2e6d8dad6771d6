/*
 * Builds a Deployment from the INI file in one pass and stops at the first bad value, leaving a
 * message in `error` and returning nothing. The configuration entries are read first, because the
 * names in config_hosts are looked up among them at the end through host(). Values go through
 * joined() so that a comma survives the way QSettings splits them. Callers pass a valid `error`
 * pointer, as a failure writes through it.
 */
#include "deployment.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>

namespace sandbox {

namespace {

// QSettings reads a value holding commas as a list.
QString joined(const QVariant& value) {
  // toString() on a list of several items gives an empty string, so production,qa has to be joined
  // back into one text.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
  return value.toString();
}

// A missing key reads as port 0, while an empty value, -1 or 65536 is refused; *port is written
// only on success.
bool readPort(QSettings& settings, const char* key, quint16* port, QString* error) {
  const QString text = joined(settings.value(QLatin1String(key), QStringLiteral("0"))).trimmed();
  bool ok = false;
  const uint value = text.toUInt(&ok);
  if (!ok || value > 65535) {
    *error = QStringLiteral("[sandbox] %1 is not a port: %2").arg(QLatin1String(key), text);
    return false;
  }
  *port = quint16(value);
  return true;
}

bool isPrintableAscii(const QByteArray& bytes) {
  // Bytes of a non-ASCII character fail whether char is signed (below 0x21) or unsigned (above
  // 0x7E); a space fails too.
  for (char c : bytes)
    if (c < 0x21 || c > 0x7E) return false;
  return true;
}

}  // namespace

std::optional<Deployment> Deployment::load(const QString& path, QString* error) {
  if (!QFileInfo(path).isFile()) {
    *error = QStringLiteral("deployment settings not found: %1").arg(path);
    return std::nullopt;
  }
  QSettings settings(path, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) {
    *error = QStringLiteral("deployment settings unreadable: %1").arg(path);
    return std::nullopt;
  }
  Deployment result;

  settings.beginGroup(QStringLiteral("configuration"));
  for (const QString& name : settings.childKeys()) {
    const QUrl url(joined(settings.value(name)).trimmed());
    // port() is -1 when the URL names none, so the port must be written out even where it is the
    // scheme's default.
    if (!url.isValid() || url.host().isEmpty() || url.port() < 0 ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
      *error = QStringLiteral("[configuration] %1 is not scheme://host:port/: %2").arg(name, url.toString());
      return std::nullopt;
    }
    result.configuration.append({name, url});
  }
  // With the group still open, aes/key would be looked up as configuration/aes/key.
  settings.endGroup();

  result.aesKey = joined(settings.value(QStringLiteral("aes/key"))).toUtf8();
  result.aesIv = joined(settings.value(QStringLiteral("aes/iv"))).toUtf8();
  if (result.aesKey.size() != 32 || !isPrintableAscii(result.aesKey)) {
    *error = QStringLiteral("[aes] key must be 32 ASCII characters");
    return std::nullopt;
  }
  if (result.aesIv.size() != 16 || !isPrintableAscii(result.aesIv)) {
    *error = QStringLiteral("[aes] iv must be 16 ASCII characters");
    return std::nullopt;
  }

  settings.beginGroup(QStringLiteral("sandbox"));
  if (!readPort(settings, "business_port", &result.businessPort, error) ||
      !readPort(settings, "market_data_port", &result.marketDataPort, error) ||
      !readPort(settings, "trade_socket_port", &result.tradeSocketPort, error) ||
      !readPort(settings, "market_socket_port", &result.marketSocketPort, error))
    return std::nullopt;
  const QString hosts = joined(settings.value(QStringLiteral("config_hosts"), QStringLiteral("production")));
  settings.endGroup();

  for (const QString& name : hosts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString trimmed = name.trimmed();
    const ConfigurationHost* entry = result.host(trimmed);
    if (!entry) {
      *error = QStringLiteral("config_hosts names %1, which [configuration] lacks").arg(trimmed);
      return std::nullopt;
    }
    // The sandbox has no certificate and listens on loopback only.
    if (entry->url.scheme() != QLatin1String("http")) {
      *error = QStringLiteral("config_hosts names %1, whose URL is not http: the sandbox serves plain http only")
                   .arg(trimmed);
      return std::nullopt;
    }
    // QHostAddress parses literal addresses and resolves no names, so localhost is refused here.
    if (!QHostAddress(entry->url.host()).isLoopback()) {
      *error = QStringLiteral("config_hosts names %1, whose host is not a loopback address").arg(trimmed);
      return std::nullopt;
    }
    // A repeated name is kept once, at its first place.
    if (!result.configHosts.contains(trimmed)) result.configHosts.append(trimmed);
  }
  return result;
}

// The pointer refers into `configuration`, so it holds only while this Deployment lives and that
// list is unchanged.
const ConfigurationHost* Deployment::host(const QString& name) const {
  for (const ConfigurationHost& entry : configuration)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace sandbox
