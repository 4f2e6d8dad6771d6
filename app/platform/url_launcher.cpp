#include "platform/url_launcher.h"

#include <QDesktopServices>

#include "platform/get.h"

namespace platform {

bool UrlLauncher::launch(const QUrl& url) { return QDesktopServices::openUrl(url); }

UrlLauncher& UrlLauncher::instance() {
  return Get::findOrPut<UrlLauncher>([] { return new UrlLauncher; });
}

}  // namespace platform
