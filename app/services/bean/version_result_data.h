// The server's word on the newest version of the application.
#pragma once

#include <QString>

#include "utils/json/json_record.h"

struct VersionResultData {
  // "1" when a newer version exists.
  QString hasNewVersion = QStringLiteral("0");
  QString versionName;
  // Build number of the newest version.
  qint64 versionNo = 0;
  // "1" when the update is compulsory.
  QString forceUpdate = QStringLiteral("0");
  // Where the update is fetched.
  QString url;

  template <class V>
  void fields(V& v) {
    v.text("hasNewVersion", hasNewVersion, "0");
    v.text("versionName", versionName, "");
    v.integer("versionNo", versionNo, 0);
    v.text("forceUpdate", forceUpdate, "0");
    v.text("url", url, "");
  }
  JSON_RECORD(VersionResultData)
  friend bool operator==(const VersionResultData&, const VersionResultData&) = default;
};
