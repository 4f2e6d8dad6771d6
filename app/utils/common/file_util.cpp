#include "utils/common/file_util.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/standard_paths.h"

QString FileUtil::cacheFilePath() { return platform::StandardPaths::appSupport() + QStringLiteral("/cache"); }

bool FileUtil::writeToFile(const QString& text) { return writeCache(cacheFilePath(), text.toUtf8()); }

bool FileUtil::writeCache(const QString& path, const QByteArray& utf8) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes a sibling temporary file and renames it over the cache
  // only when everything was written.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    qWarning().noquote() << QStringLiteral("Stock-list cache: cannot open %1: %2").arg(path, file.errorString());
    return false;
  }
  if (file.write(utf8) != utf8.size()) file.cancelWriting();
  if (!file.commit()) {
    qWarning().noquote() << QStringLiteral("Stock-list cache: cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  qInfo().noquote() << QStringLiteral("写入成功");
  return true;
}

std::optional<QString> FileUtil::getResultFromCache() {
  const std::optional<QByteArray> bytes = readCache(cacheFilePath());
  if (!bytes) return std::nullopt;
  // Stateless: an incomplete sequence at the end counts as an error instead
  // of waiting for more bytes. The byte-order mark, if any, is kept as read.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder.decode(*bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

std::optional<QByteArray> FileUtil::readCache(const QString& path) {
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}
