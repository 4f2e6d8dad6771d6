/*
 * Keeps the start-up log as appended lines, each call resolving the path afresh and printing it to
 * the console. Failures also go to the console, since the log itself may be what cannot be
 * written.
 */
#include "utils/common/file_helpers.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include "platform/standard_paths.h"

namespace {

// Resolving the file prints where it is, every time.
QString resolveLogFile() {
  const QString path = FileHelpers::logFilePath();
  qInfo().noquote() << QStringLiteral("文件路径") + path;
  return path;
}

}  // namespace

QString FileHelpers::logFilePath() {
  return platform::StandardPaths::documents() + QStringLiteral("/harbor_crest_log.txt");
}

bool FileHelpers::writeFile(const QString& line) {
  const QString path = resolveLogFile();
  // The result is not checked: if the folder cannot be made, the open below fails and reports it.
  QDir().mkpath(platform::StandardPaths::documents());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    qWarning().noquote() << QStringLiteral("Start-up log: cannot open %1: %2").arg(path, file.errorString());
    return false;
  }
  const QByteArray bytes = line.toUtf8() + '\n';
  // write() may only fill QFile's buffer; the flush makes a full disk show while the result can
  // still be returned.
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  file.close();
  if (!written) {
    qWarning().noquote() << QStringLiteral("Start-up log: cannot write %1: %2").arg(path, file.errorString());
  }
  return written;
}

void FileHelpers::deleteFile() {
  const QString path = resolveLogFile();
  if (!QFile::exists(path)) return;
  qInfo().noquote() << QStringLiteral("文件存在,删除文件");
  QFile file(path);
  if (!file.remove()) {
    qWarning().noquote() << QStringLiteral("Start-up log: cannot delete %1: %2").arg(path, file.errorString());
  }
}
