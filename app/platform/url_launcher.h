// Opens a URL in the system browser. Tests install a recorder in place of the
// desktop so nothing leaves the machine.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

class UrlLauncher {
 public:
  using Handler = std::function<bool(const QUrl&)>;

  // Answers whether the system accepted the URL.
  static bool open(const QUrl& url);

  // Tests: replace the system's launcher; an empty handler restores it.
  static void setHandler(Handler handler);
};

}  // namespace platform
