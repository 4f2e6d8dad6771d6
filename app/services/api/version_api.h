// The application's versions: the display version, the build number every
// request carries, the server's word on a newer version, and the success
// test of a reply.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "services/api/api_support.h"

class VersionApi {
 public:
  // The display version of this build, shown on the version page.
  static QString getVersion();
  // The build number ("10002") that every POST envelope and export link
  // carries as versionNo.
  static QString getCurBuildVersion();
  // True for the code "0" (a numeric 0 reads as "0").
  static bool isBusinessOK(const BaseResponse& response);

  // "FinanceAppAPI/version/queryAppVersion", the envelope only. A success
  // hands over the reply's `data` (read it as VersionResultData); anything
  // else is dropped.
  static void getVersionConfigure(QObject* context, std::function<void(const api::JsonValue& data)> onSuccess,
                                  bool withLoading = false);
};
