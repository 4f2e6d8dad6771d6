#include "platform/url_launcher.h"

#include "platform/get.h"

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#include <shellapi.h>
#elif defined(Q_OS_MACOS)
#include <QDesktopServices>
#else
#include <QProcess>
#include <QStandardPaths>
#endif

namespace platform {

bool UrlLauncher::launch(const QUrl& url) {
  if (!url.isValid()) return false;
#if defined(Q_OS_WIN)
  // Qt's launcher prints the link when the shell refuses it; the shell is
  // asked directly instead.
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
  QProcess process;
  process.setProgram(opener);
  process.setArguments({url.toString(QUrl::FullyEncoded)});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
#endif
}

UrlLauncher& UrlLauncher::instance() {
  return Get::findOrPut<UrlLauncher>([] { return new UrlLauncher; });
}

}  // namespace platform
