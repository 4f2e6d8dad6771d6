#include "platform/url_launcher.h"

#include <QObject>

#include "platform/get.h"

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#include <shellapi.h>
#elif defined(Q_OS_MACOS)
#include <QDesktopServices>
#else
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#endif

namespace platform {

UrlLauncher::UrlLauncher(QStringList searchPaths)
    : searchPaths_(std::move(searchPaths)), openers_(std::make_unique<QObject>()) {}

UrlLauncher::~UrlLauncher() {
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
  // Openers still running answer no one: their callers may be gone too. An
  // opener that waits on its browser only loses its wait; the browser stays.
  for (QProcess* process : openers_->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    process->disconnect();
    process->kill();
    process->waitForFinished(1000);
  }
#endif
}

bool UrlLauncher::launch(const QUrl& url) {
  if (!url.isValid()) return false;
#if defined(Q_OS_WIN)
  // Qt's launcher prints the link when the shell refuses it; the shell is
  // asked directly instead. Its answer is final.
  const QString link = url.toString(QUrl::FullyEncoded);
  const auto result = reinterpret_cast<quintptr>(ShellExecuteW(
      nullptr, L"open", reinterpret_cast<const wchar_t*>(link.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;  // ShellExecute's own rule: above 32 is success
#elif defined(Q_OS_MACOS)
  // The workspace answers yes or no and prints nothing.
  return QDesktopServices::openUrl(url);
#else
  // Qt's launcher prints the whole link when it finds no browser; the
  // desktop's opener is started directly, with its output going nowhere
  // (xdg-open repeats the link in its own complaints).
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"), searchPaths_);
  if (opener.isEmpty()) return false;
  auto* process = new QProcess(openers_.get());
  process->setProgram(opener);
  process->setArguments({url.toString(QUrl::FullyEncoded)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // One answer per launch, whichever comes first; the opener's later exit
  // only frees it.
  auto answer = std::make_shared<Outcome>(std::exchange(pending_, {}));
  auto report = [answer](bool opened) {
    if (Outcome done = std::exchange(*answer, {})) done(opened);
  };
  QObject::connect(process, &QProcess::finished, process, [process, report](int code, QProcess::ExitStatus status) {
    report(status == QProcess::NormalExit && code == 0);
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    report(false);
    process->deleteLater();
  });
  // An opener that waits on the browser it started has done its part.
  QTimer::singleShot(kSettleMs, process, [report] { report(true); });
  process->start();
  return true;
#endif
}

void UrlLauncher::launchWatched(const QUrl& url, Outcome done) {
  pending_ = std::move(done);
  const bool started = launch(url);
  // A launcher that answered at once (or could not start anything) left the
  // outcome here.
  if (Outcome left = std::exchange(pending_, {})) left(started);
}

int UrlLauncher::runningOpeners() const {
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
  int running = 0;
  for (const QProcess* process : openers_->findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
    if (process->state() != QProcess::NotRunning) ++running;
  return running;
#else
  return 0;
#endif
}

UrlLauncher& UrlLauncher::instance() {
  return Get::findOrPut<UrlLauncher>([] { return new UrlLauncher; });
}

}  // namespace platform
