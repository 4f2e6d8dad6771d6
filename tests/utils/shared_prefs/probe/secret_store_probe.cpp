// A separate process for the preference tests: it sets the session token
// through SharedPrefs in whatever session-bus environment its parent gives
// it, waits until the secret store has loaded and finished writing, and
// reports on stdout. It never prints the token itself.
//
// Arguments: <application-support folder> <secret service name> <token>
// Output lines: "immediate=same|different", "memoryOnly=1|0".
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "platform/get.h"
#include "platform/standard_paths.h"
#include "utils/shared_prefs/secret_store.h"
#include "utils/shared_prefs/shared_prefs.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) return 2;
  const QString appSupport = args[1];
  const QString service = args[2];
  const QString token = args[3];

  platform::Get::put<platform::StandardPaths>(std::unique_ptr<platform::StandardPaths>(new platform::FixedStandardPaths(appSupport + QStringLiteral("/Documents"), appSupport)));
  SharedPrefs::reopenForTests(service);

  QTextStream out(stdout);
  SharedPrefs::set(PrefKeys::token, token);
  out << "immediate=" << (SharedPrefs::get(PrefKeys::token) == QVariant(token) ? "same" : "different") << Qt::endl;

  QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(3); });
  SharedPrefs::whenLoaded(&app, [&] {
    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&, poll] {
      if (SharedPrefs::secretStore().isWriting()) return;
      poll->stop();
      out << "memoryOnly=" << (SharedPrefs::secretStore().isMemoryOnly() ? 1 : 0) << Qt::endl;
      SharedPrefs::reopenForTests(service);
      QCoreApplication::exit(0);
    });
    poll->start(10);
  });
  return app.exec();
}
