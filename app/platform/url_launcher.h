// Opens a URL in the system browser. A service found through the locator:
// tests put a recorder of their own (Get::put<UrlLauncher>) so nothing leaves
// the machine.
#pragma once

#include <QString>
#include <QUrl>

namespace platform {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;

  // Answers whether the system accepted the URL. The system's desktop
  // services by default.
  virtual bool launch(const QUrl& url);

  // The registered launcher (the system's when none is).
  static UrlLauncher& instance();
  static bool open(const QUrl& url) { return instance().launch(url); }
};

}  // namespace platform
