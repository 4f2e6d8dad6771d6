#include "screenshots/shot_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>

#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "router/td_router.h"

namespace shots {

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void wait(int ms) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms) QCoreApplication::processEvents();
}

void waitOutToasts(int atLeastMs, int atMostMs) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < atMostMs &&
         (waited.elapsed() < atLeastMs || !platform::Overlay::instance()->currentToast().isEmpty()))
    QCoreApplication::processEvents();
}

bool save(QWidget* widget, const QString& out, const QString& name, const QString& language) {
  settle();
  const QString path = QDir(out).filePath(name + QLatin1Char('_') + language + QStringLiteral(".png"));
  if (widget->grab().save(path)) return true;
  qCritical("cannot write %s", qPrintable(path));
  return false;
}

QString tr(const char* key) { return translate(QString::fromUtf8(key)); }

int shootDialogs(MyApp& root, const QString& out, const QString& language, std::span<const Dialog> dialogs,
                 bool slide) {
  int written = 0;
  for (const Dialog& dialog : dialogs) {
    dialog.open();
    if (slide) wait(200);
    const bool ok = save(&root, out, QString::fromLatin1(dialog.name), language);
    root.overlay()->closeTop();
    settle();
    if (!ok) return -1;
    ++written;
  }
  return written;
}

MainPage* openMainTab(MyApp& root, int tab) {
  root.resize(1366, 800);
  root.router()->toNamed(TdRouter::main);
  settle();
  auto* main = qobject_cast<MainPage*>(root.router()->currentPage());
  if (!main) return nullptr;
  main->logic().switchTap(tab);
  settle();
  return main;
}

}  // namespace shots
