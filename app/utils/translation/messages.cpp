#include "utils/translation/messages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QtGlobal>

namespace {

// Reads a resource of [key, text] pairs. The resources are part of the build,
// so a malformed one is a packaging fault: it is reported once and whatever
// can be read is kept, so the lookup still falls back to the key.
Messages::Map loadPairs(const QString& path) {
  Messages::Map map;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("translation resource %s cannot be opened", qPrintable(path));
    return map;
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray()) {
    qWarning("translation resource %s is not a list of pairs: %s", qPrintable(path),
             qPrintable(error.errorString()));
    return map;
  }
  const QJsonArray pairs = doc.array();
  map.reserve(pairs.size());
  for (const QJsonValue& entry : pairs) {
    const QJsonArray pair = entry.toArray();
    if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
      qWarning("translation resource %s holds a malformed entry", qPrintable(path));
      continue;
    }
    map.insert(pair.at(0).toString(), pair.at(1).toString());
  }
  return map;
}

}  // namespace

const Messages::Map& Messages::translationChinese() {
  static const Map map = loadPairs(QStringLiteral(":/translation/zh_CN.json"));
  return map;
}

const Messages::Map& Messages::translationEnglish() {
  static const Map map = loadPairs(QStringLiteral(":/translation/en_US.json"));
  return map;
}

QHash<QString, Messages::Map> Messages::keys() {
  return {
      {QStringLiteral("zh_CN"), translationChinese()},
      {QStringLiteral("en_US"), translationEnglish()},
  };
}

void Messages::install() { platform::Translations::instance().setMaps(keys()); }
