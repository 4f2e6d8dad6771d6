// Renders every screen that exists to PNG files, one per screen and language,
// for review: hcwt_screenshots <output folder>.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "my_app.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "router/td_router.h"

namespace {

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

QString fileName(const QString& route, const QString& language) {
  QString name = route == QStringLiteral("/") ? QStringLiteral("splash") : route.mid(1);
  return name + QLatin1Char('_') + language + QStringLiteral(".png");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
  QDir().mkpath(out);

  MyApp root;
  root.resize(620, 420);
  root.show();
  int written = 0;
  for (const QString language : {QStringLiteral("zh_CN"), QStringLiteral("en_US")}) {
    platform::Translations::instance().setLocale(language);
    for (const auto& route : TdRouter::getPages()) {
      if (route.name != TdRouter::splash) root.router()->toNamed(route.name);
      settle();
      const QString path = QDir(out).filePath(fileName(route.name, language));
      if (!root.grab().save(path)) {
        qCritical("cannot write %s", qPrintable(path));
        return 1;
      }
      ++written;
      if (route.name != TdRouter::splash) root.router()->back();
      settle();
    }
  }
  qInfo("%d screenshots in %s", written, qPrintable(QDir(out).absolutePath()));
  return 0;
}
