// Opens a URL in the system browser. A service found through the locator:
// tests put a recorder of their own (Get::put<UrlLauncher>) so nothing leaves
// the machine.
//
// The links it opens may carry the session token (the export pages), so the
// launch never goes through a path that prints the link: Qt's own launcher
// writes the whole URL to the console when it finds no browser. The helper
// program it starts writes to nowhere either.
//
// Starting the desktop's opener is not opening the link: xdg-open starts, and
// then fails, when no browser stands behind it. launchWatched() therefore
// waits for the opener's exit, on the event loop, and tells its caller.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <utility>

class QObject;

namespace platform {

class UrlLauncher {
 public:
  // Whether the link was opened. Called on the UI thread, once.
  using Outcome = std::function<void(bool opened)>;

  // How long an opener may run before it counts as having opened the link:
  // some openers stay until the browser they started is closed.
  static constexpr int kSettleMs = 10000;

  // `searchPaths`: the folders searched for the system's URL opener (on
  // Linux and the like, xdg-open); empty for the PATH.
  explicit UrlLauncher(QStringList searchPaths = {});
  virtual ~UrlLauncher();
  UrlLauncher(const UrlLauncher&) = delete;
  UrlLauncher& operator=(const UrlLauncher&) = delete;

  // Hands the URL to the system: answers whether that started (false, for
  // one, when no program to open it is installed). Never waits.
  virtual bool launch(const QUrl& url);

  // Hands the URL to the system and tells `done` whether it was opened: at
  // once when nothing could be started (or when the system answers at once),
  // otherwise when the opener exits (its exit code 0 is success) or once it
  // has run for kSettleMs. Never blocks the event loop. A launcher destroyed
  // before the answer drops it.
  void launchWatched(const QUrl& url, Outcome done);

  // How many openers started here have not exited yet.
  int runningOpeners() const;

  // The registered launcher (the system's when none is).
  static UrlLauncher& instance();
  static bool open(const QUrl& url) { return instance().launch(url); }
  static void open(const QUrl& url, Outcome done) { instance().launchWatched(url, std::move(done)); }

 private:
  QStringList searchPaths_;
  // The outcome of the launch under way: launch() takes it when the answer
  // comes later; what is left is answered with launch()'s own answer.
  Outcome pending_;
  // Parent of the openers still running.
  std::unique_ptr<QObject> openers_;
};

}  // namespace platform
