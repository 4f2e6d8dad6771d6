#include "platform/url_launcher.h"

#include <QDesktopServices>

namespace platform {
namespace {
UrlLauncher::Handler& handler() {
  static UrlLauncher::Handler value;
  return value;
}
}  // namespace

bool UrlLauncher::open(const QUrl& url) {
  if (handler()) return handler()(url);
  return QDesktopServices::openUrl(url);
}

void UrlLauncher::setHandler(Handler h) { handler() = std::move(h); }

}  // namespace platform
