/*
 * Reads the deployment's ini file into one settings value and keeps it for the process. current()
 * picks the path, calls load() and caches whatever comes back, even the empty result of a failure,
 * so a failed read is not repeated until setFilePathForTests() clears the cache. load() checks the
 * hosts, then the key, then the IV, and gives up at the first fault. The web pages and the
 * receiving account come last and cannot make it fail.
 */
#include "common/config/deployment_settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <optional>

namespace {

QString& overriddenPath() {
  static QString path;
  return path;
}

// No value means "not read yet". A failed read is different: it leaves a value here whose hosts
// and key are empty.
std::optional<DeploymentSettings>& cached() {
  static std::optional<DeploymentSettings> settings;
  return settings;
}

// QSettings reads a value holding commas as a list.
QString joined(const QVariant& value) {
  // An unquoted "a, b" arrives as the list "a" and "b" and is joined to "a,b"; the blank after the
  // comma is gone.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
  return value.toString();
}

// The range leaves out the space (0x20). Bytes from 0x80 up fail whether char is signed (negative,
// below 0x21) or unsigned (above 0x7E).
bool isPrintableAscii(const QByteArray& bytes) {
  for (char c : bytes)
    if (c < 0x21 || c > 0x7E) return false;
  return true;
}

// scheme://host:port/ with http or https; empty text when `text` is empty.
bool readHost(QSettings& settings, const char* name, QString* host, QString* error) {
  const QString text = joined(settings.value(QLatin1String(name))).trimmed();
  // A host left out counts as success and leaves `host` as it was, so it does not invalidate the
  // file.
  if (text.isEmpty()) return true;
  const QUrl url(text, QUrl::StrictMode);
  const bool schemeOk = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
  if (!url.isValid() || !schemeOk || url.host().isEmpty() || url.port() < 0 ||
      (!url.path().isEmpty() && url.path() != QLatin1String("/")) || url.hasQuery() || url.hasFragment()) {
    *error = QStringLiteral("[configuration] %1 is not scheme://host:port/").arg(QLatin1String(name));
    return false;
  }
  QUrl base = url;
  base.setPath(QStringLiteral("/"));
  *host = base.toString(QUrl::FullyEncoded);
  return true;
}

// An absolute http or https address; empty text when `text` is empty or not one.
QString readWebPage(QSettings& settings, const char* key) {
  const QString text = joined(settings.value(QLatin1String(key))).trimmed();
  if (text.isEmpty()) return {};
  const QUrl url(text, QUrl::StrictMode);
  const bool schemeOk = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
  // Looser than readHost(): a path, a query and a missing port are all accepted. A bad address
  // only warns and reads as empty, so load() goes on.
  if (!url.isValid() || !schemeOk || url.host().isEmpty()) {
    qWarning().noquote() << "deployment settings:" << QLatin1String(key)
                         << "is not an http or https address; no page is opened";
    return {};
  }
  return url.toString(QUrl::FullyEncoded);
}

// The values of [receiving_account], read from the file's lines as written:
// QSettings would take an address such as "1 Quay Street, Suite 5" for a
// list and lose the blanks after its commas. A value in double quotes loses
// its quotes. Keys left out or empty keep their defaults.
void readReceivingAccount(const QString& path, DeploymentSettings::ReceivingAccount* account) {
  QFile file(path);
  // When the file cannot be opened, the account keeps its defaults and no error is set.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  const struct {
    const char* key;
    QString* value;
  } fields[] = {{"holder", &account->holder},         {"account_no", &account->accountNo},
                {"swift_bic", &account->swiftBic},    {"bank_code", &account->bankCode},
                {"sol_id", &account->solId},          {"bank_name", &account->bankName},
                {"bank_address", &account->bankAddress}, {"currencies", &account->currencies}};
  bool inSection = false;
  for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // The header must match exactly, case included. Any other line that starts with "[" ends the
      // section.
      inSection = line == QLatin1String("[receiving_account]");
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // `equals` is -1 without an "=" and 0 when the line starts with one; neither has a key. Only
    // the first "=" splits, so a value may hold more of them.
    if (!inSection || equals <= 0 || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
    const QString key = line.left(equals).trimmed();
    QString value = line.mid(equals + 1).trimmed();
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2).trimmed();
    if (value.isEmpty()) continue;
    // Key names are case-sensitive and unknown ones are ignored. For a repeated key the last
    // non-empty value wins.
    for (const auto& field : fields)
      if (key == QLatin1String(field.key)) *field.value = value;
  }
}

}  // namespace

// `error` is written only on failure and never cleared here, so the caller passes in an empty text
// and tests it afterwards.
DeploymentSettings DeploymentSettings::load(const QString& path, QString* error) {
  // Tested first because QSettings treats an absent file as an empty one and reports no error for
  // it.
  if (!QFileInfo(path).isFile()) {
    *error = QStringLiteral("not found");
    return {};
  }
  QSettings settings(path, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) {
    *error = QStringLiteral("unreadable");
    return {};
  }
  DeploymentSettings result;
  settings.beginGroup(QStringLiteral("configuration"));
  // The chain stops at the first bad host, so `error` names that one.
  const bool hostsOk = readHost(settings, "production", &result.production, error) &&
                       readHost(settings, "fallback1", &result.fallback1, error) &&
                       readHost(settings, "fallback2", &result.fallback2, error) &&
                       readHost(settings, "qa", &result.qa, error) &&
                       readHost(settings, "development", &result.development, error);
  settings.endGroup();
  // Returns a fresh value, so hosts already read are dropped too; the receiving account in it
  // still has its defaults.
  if (!hostsOk) return {};

  result.aesKey = joined(settings.value(QStringLiteral("aes/key"))).toUtf8();
  result.aesIv = joined(settings.value(QStringLiteral("aes/iv"))).toUtf8();
  // The size counts UTF-8 bytes; with the ASCII test, bytes and characters are the same number.
  if (result.aesKey.size() != 32 || !isPrintableAscii(result.aesKey)) {
    *error = QStringLiteral("[aes] key must be 32 ASCII characters");
    return {};
  }
  if (result.aesIv.size() != 16 || !isPrintableAscii(result.aesIv)) {
    *error = QStringLiteral("[aes] iv must be 16 ASCII characters");
    return {};
  }
  result.annualReviewUrl = readWebPage(settings, "web/annual_review");
  result.accountOpeningUrl = readWebPage(settings, "web/account_opening");
  readReceivingAccount(path, &result.receivingAccount);
  return result;
}

QString DeploymentSettings::filePath() {
  if (!overriddenPath().isEmpty()) return overriddenPath();
  return QCoreApplication::applicationDirPath() + QStringLiteral("/data/deployment.ini");
}

const DeploymentSettings& DeploymentSettings::current() {
  if (!cached()) {
    const QString path = filePath();
    QString error;
    cached() = load(path, &error);
    // The reason only: the file's values (the key above all) stay out of the console.
    if (!error.isEmpty())
      qWarning().noquote() << "deployment settings" << path << error
                           << "- no configuration host can be asked";
  }
  return *cached();
}

void DeploymentSettings::setFilePathForTests(const QString& path) {
  overriddenPath() = path;
  // Destroys the cached settings, so a reference taken from an earlier current() must not be used
  // after this.
  cached().reset();
}
