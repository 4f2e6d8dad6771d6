// Small helpers shared by the tests.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/get.h"
#include "platform/standard_paths.h"

namespace testing_support {

// Runs the event loop as the application runs it (one that waits for
// events, not one polled) for `ms` milliseconds.
inline void runLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until `done` holds or `timeoutMs` passes; answers `done()`.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    runLoopFor(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Runs the event loop for `ms` milliseconds.
inline void spin(int ms) { runLoopFor(ms); }

// Points the documents and application-support folders at a fresh temporary
// folder for the life of the object (a StandardPaths service put in the
// locator; after a Get::reset() call install() to put it back).
class TempRoots {
 public:
  TempRoots() { install(); }
  ~TempRoots() { platform::Get::remove<platform::StandardPaths>(); }
  void install() const {
    platform::Get::put<platform::StandardPaths>(std::unique_ptr<platform::StandardPaths>(new platform::FixedStandardPaths(documents(), appSupport())));
  }
  QString documents() const { return dir_.filePath(QStringLiteral("Documents")); }
  QString appSupport() const { return dir_.filePath(QStringLiteral("AppSupport")); }
  QString root() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace testing_support
