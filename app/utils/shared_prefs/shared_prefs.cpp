/*
 * Preferences go through one process-wide QSettings object in INI format, except the token, which
 * is routed to a SecretStore. Reads and writes first pass settings(), which opens the file on
 * first use, strips token copies from it and starts the secret load. A write puts the key under
 * the section of its type and drops it from the others, so get() learns the type from the section
 * where it finds the key. The typed getters build on get() and answer the default instead of
 * converting.
 */
#include "utils/shared_prefs/shared_prefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <limits>
#include <memory>

#include "platform/standard_paths.h"
#include "utils/shared_prefs/secret_store.h"

namespace {

// One section per type: QSettings' INI format reads every value back as text,
// so the section is what keeps the type.
const QString kTextGroup = QStringLiteral("text");
const QString kIntegerGroup = QStringLiteral("integer");
const QString kBooleanGroup = QStringLiteral("boolean");

const QString kDefaultSecretService = QStringLiteral("hcwt");

// settings is null until the first use and again after reopenForTests(). secrets is a QPointer
// because the application object owns the store: once that deletes it, the pointer reads null and
// does not dangle.
struct Store {
  std::unique_ptr<QSettings> settings;
  QPointer<SecretStore> secrets;
  QString secretService = kDefaultSecretService;
  bool quitHooked = false;
};

Store& store() {
  static Store instance;
  return instance;
}

QString path(const QString& group, const QString& key) { return group + QLatin1Char('/') + key; }

bool isToken(const QString& key) { return key == PrefKeys::token; }

SecretStore& secrets() {
  auto& s = store();
  if (!s.secrets) {
    // Owned by the application, so it goes before the event loop machinery.
    s.secrets = new SecretStore(s.secretService, PrefKeys::token, QCoreApplication::instance());
  }
  return *s.secrets;
}

QSettings& settings() {
  auto& s = store();
  if (s.settings) return *s.settings;

  const QString file = SharedPrefs::filePath();
  QDir().mkpath(QFileInfo(file).absolutePath());
  s.settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  // The token is never read from this file; a copy left in it in the clear
  // (hand edits, older builds) is dropped rather than kept on disk.
  for (const QString& group : {QString(), kTextGroup, kIntegerGroup, kBooleanGroup}) {
    // The keys tried are "token" outside the typed sections, then "text/token", "integer/token"
    // and "boolean/token".
    const QString key = group.isEmpty() ? QString(PrefKeys::token) : path(group, PrefKeys::token);
    if (s.settings->contains(key)) s.settings->remove(key);
  }
  // Hooked once per process, even when the file is reopened, so the lambda looks the store up at
  // quit: a captured pointer could belong to settings already destroyed.
  if (!s.quitHooked && QCoreApplication::instance()) {
    s.quitHooked = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     QCoreApplication::instance(), [] {
                       if (store().settings) store().settings->sync();
                     });
  }
  // After reopenForTests() this is a new SecretStore, so the read runs again under the service
  // name then in force.
  secrets().load();
  return *s.settings;
}

QString storedText(const QVariant& raw) {
  // A hand-written value with unquoted commas comes back as a list.
  if (raw.metaType().id() == QMetaType::QStringList) return raw.toStringList().join(QLatin1Char(','));
  return raw.toString();
}

// Only integer types pass. A text such as "12", a boolean or a real number gives nothing, which
// lets set() go on to test for a boolean and getInt() fall back to its default.
std::optional<qint64> integerOf(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
      return value.toLongLong();
    case QMetaType::ULongLong: {
      const qulonglong v = value.toULongLong();
      // A larger value would turn negative in the cast below.
      if (v > qulonglong(std::numeric_limits<qint64>::max())) return std::nullopt;
      return qint64(v);
    }
    default:
      return std::nullopt;
  }
}

// 2147483647 comes back as an int, 2147483648 as a qlonglong.
QVariant integerVariant(qint64 v) {
  if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return QVariant(int(v));
  return QVariant(qlonglong(v));
}

// Keeps a key in at most one section. Without the removal, an integer stored over an older text
// would stay hidden, since get() looks in the text section first.
void storeAs(const QString& group, const QString& key, const QString& text) {
  QSettings& s = settings();
  for (const QString& other : {kTextGroup, kIntegerGroup, kBooleanGroup}) {
    if (other != group && s.contains(path(other, key))) s.remove(path(other, key));
  }
  s.setValue(path(group, key), text);
}

}  // namespace

std::optional<QVariant> SharedPrefs::get(const QString& key) {
  if (isToken(key)) {
    settings();  // opening the store starts the token's load
    if (auto token = secrets().value()) return QVariant(*token);
    return std::nullopt;
  }
  QSettings& s = settings();
  if (s.contains(path(kTextGroup, key))) return QVariant(storedText(s.value(path(kTextGroup, key))));
  if (s.contains(path(kIntegerGroup, key))) {
    bool ok = false;
    const qint64 v = storedText(s.value(path(kIntegerGroup, key))).trimmed().toLongLong(&ok);
    // A hand-edited value that is no integer, such as "12x", falls through to the boolean section
    // and, failing that, counts as absent.
    if (ok) return integerVariant(v);
  }
  if (s.contains(path(kBooleanGroup, key))) {
    const QString text = storedText(s.value(path(kBooleanGroup, key))).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
  }
  return std::nullopt;
}

QVariant SharedPrefs::get(const QString& key, const QVariant& defaultValue) {
  auto value = get(key);
  return value ? *value : defaultValue;
}

QString SharedPrefs::getString(const QString& key, const QString& defaultValue) {
  auto value = get(key);
  if (!value || value->metaType().id() != QMetaType::QString) return defaultValue;
  return value->toString();
}

qint64 SharedPrefs::getInt(const QString& key, qint64 defaultValue) {
  auto value = get(key);
  if (!value) return defaultValue;
  return integerOf(*value).value_or(defaultValue);
}

bool SharedPrefs::getBool(const QString& key, bool defaultValue) {
  auto value = get(key);
  if (!value || value->metaType().id() != QMetaType::Bool) return defaultValue;
  return value->toBool();
}

void SharedPrefs::set(const QString& key, const QVariant& value) {
  // QVariant holds a C string as a QString, so both count as text here.
  const bool isText = value.metaType().id() == QMetaType::QString;
  // This branch returns whatever the value's type, so the token cannot reach storeAs() and the
  // file.
  if (isToken(key)) {
    settings();
    if (isText) secrets().setValue(value.toString());
    return;
  }
  if (isText) {
    storeAs(kTextGroup, key, value.toString());
  } else if (auto integer = integerOf(value)) {
    storeAs(kIntegerGroup, key, QString::number(*integer));
  } else if (value.metaType().id() == QMetaType::Bool) {
    storeAs(kBooleanGroup, key, value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
  }
  // Anything else is not a preference value: nothing is stored.
}

void SharedPrefs::load() { settings(); }

void SharedPrefs::whenLoaded(QObject* context, std::function<void()> done) {
  // SecretStore::whenLoaded() does not start the read, so the store is opened first; otherwise
  // `done` could wait forever.
  settings();
  secrets().whenLoaded(context, std::move(done));
}

QString SharedPrefs::filePath() {
  return platform::StandardPaths::appSupport() + QStringLiteral("/shared_prefs.ini");
}

SecretStore& SharedPrefs::secretStore() {
  settings();
  return secrets();
}

void SharedPrefs::reopenForTests(const QString& secretService) {
  auto& s = store();
  if (s.settings) s.settings->sync();
  s.settings.reset();
  // Callbacks still waiting for the old store's load are dropped with it. The new service name
  // takes effect when secrets() builds the next store.
  delete s.secrets.data();
  s.secrets = nullptr;
  s.secretService = secretService.isEmpty() ? kDefaultSecretService : secretService;
}
