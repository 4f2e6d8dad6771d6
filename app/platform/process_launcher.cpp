#include "platform/process_launcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "platform/get.h"

namespace platform {

bool ProcessLauncher::startDetached(const QString& program, const QStringList& arguments) {
  // QProcess would also look a bare name up on the PATH; only the given file
  // may run.
  const QFileInfo file(program);
  if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) return false;
  QProcess process;
  process.setProgram(file.absoluteFilePath());
  process.setArguments(arguments);
  return process.startDetached();
}

void ProcessLauncher::exitProcess(int code) { QCoreApplication::exit(code); }

QString ProcessLauncher::programFolder() const { return QCoreApplication::applicationDirPath(); }

ProcessLauncher& ProcessLauncher::instance() {
  return Get::findOrPut<ProcessLauncher>([] { return new ProcessLauncher; });
}

}  // namespace platform
