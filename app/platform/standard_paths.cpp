#include "platform/standard_paths.h"

#include <QStandardPaths>

namespace platform {
namespace {
QString& documentsOverride() {
  static QString value;
  return value;
}
QString& appSupportOverride() {
  static QString value;
  return value;
}
}  // namespace

QString StandardPaths::documents() {
  if (!documentsOverride().isEmpty()) return documentsOverride();
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StandardPaths::appSupport() {
  if (!appSupportOverride().isEmpty()) return appSupportOverride();
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void StandardPaths::overrideRoots(const QString& documents, const QString& appSupport) {
  documentsOverride() = documents;
  appSupportOverride() = appSupport;
}

}  // namespace platform
