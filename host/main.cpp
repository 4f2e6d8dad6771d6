// hcwt_update: creates the frameless window hidden, loads the application
// from <program folder>/data/app.so through its one entry, hands it the
// window and the arguments, and runs the event loop until the window closes.
//
// Exit codes: 0 once the window has closed; 1 when the window cannot be made
// or the application is missing, lacks its entry, or refuses the host.
#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <string>
#include <vector>

#include "host_api.h"
#include "host_window.h"

#ifdef _WIN32
#include "win32_host_utils.h"
#endif

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;

std::vector<std::string> programArguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  return win32_host::commandLineArgumentsUtf8();
#else
  // POSIX hands the bytes over as they were given: UTF-8 under a UTF-8 locale.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  win32_host::attachConsole();
  win32_host::initComApartment();
#endif
  // Taken before QApplication, which strips the options it understands.
  const std::vector<std::string> arguments = programArguments(argc, argv);

  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(true);

  HostWindow window(QStringLiteral("tundra_desk_update"), QPoint(10, 10), QSize(1280, 720));
  if (!window.winId()) return kExitFailed;

  // By absolute path, never through the working folder or the loader's search.
  const QString libraryPath = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("data/app.so"));
  QLibrary library(libraryPath);
  library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!library.load()) {
    qWarning("hcwt_update: cannot load %s: %s", qPrintable(libraryPath), qPrintable(library.errorString()));
    return kExitFailed;
  }
  auto start = reinterpret_cast<HcwtAppStartFn>(library.resolve(HCWT_APP_ENTRY_NAME));
  if (!start) {
    qWarning("hcwt_update: %s has no entry %s", qPrintable(libraryPath), HCWT_APP_ENTRY_NAME);
    return kExitFailed;
  }

  std::vector<const char*> argvUtf8;
  argvUtf8.reserve(arguments.size());
  for (const auto& argument : arguments) argvUtf8.push_back(argument.c_str());
  if (start(window.api(), static_cast<int>(argvUtf8.size()), argvUtf8.data()) != HCWT_START_OK) {
    qWarning("hcwt_update: the application refused to start");
    return kExitFailed;
  }

  window.announceReady();
  app.exec();
#ifdef _WIN32
  win32_host::releaseComApartment();
#endif
  // The library stays loaded until the process ends: its objects may still be
  // referenced by Qt's own teardown.
  return kExitOk;
}
