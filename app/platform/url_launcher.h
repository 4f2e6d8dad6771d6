// Opens a URL in the system browser. A service found through the locator:
// tests put a recorder of their own (Get::put<UrlLauncher>) so nothing leaves
// the machine.
//
// The links it opens may carry the session token (the export pages), so the
// launch never goes through a path that prints the link: Qt's own launcher
// writes the whole URL to the console when it finds no browser. The helper
// program it starts writes to nowhere either.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <utility>

namespace platform {

class UrlLauncher {
 public:
  // `searchPaths`: the folders searched for the system's URL opener (on
  // Linux and the like, xdg-open); empty for the PATH.
  explicit UrlLauncher(QStringList searchPaths = {}) : searchPaths_(std::move(searchPaths)) {}
  virtual ~UrlLauncher() = default;

  // Answers whether the system accepted the URL (false, for one, when no
  // program to open it is installed).
  virtual bool launch(const QUrl& url);

  // The registered launcher (the system's when none is).
  static UrlLauncher& instance();
  static bool open(const QUrl& url) { return instance().launch(url); }

 private:
  QStringList searchPaths_;
};

}  // namespace platform
