/*
 * Asks Qt for each folder on every call and creates none, so a returned folder may not exist yet.
 */
#include "platform/standard_paths.h"

#include <QStandardPaths>

#include "platform/get.h"

namespace platform {

QString StandardPaths::documentsFolder() const {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StandardPaths::appSupportFolder() const {
  // This path contains the application's name.
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

const StandardPaths& StandardPaths::instance() {
  return Get::findOrPut<StandardPaths>([] { return new StandardPaths; });
}

}  // namespace platform
