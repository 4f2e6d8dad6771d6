// The controller of the version tab: the display version of this build and
// the server's word on a newer one.
#pragma once

#include "platform/controller.h"

struct VersionInfoState {
  // "1.0.0" until the real value has been read.
  QString versionText = QStringLiteral("1.0.0");
};

class VersionInfoLogic : public platform::Controller {
  Q_OBJECT
 public:
  VersionInfoState& state() { return state_; }

  void onInit() override { initVersion(); }
  void initVersion();

  // Asks the server (with the loading indicator): a newer version is
  // offered as the login screen offers it; otherwise the toast
  // "已是最新版本". A refused or failed query shows nothing.
  void checkUpdate();

 private:
  VersionInfoState state_;
};
