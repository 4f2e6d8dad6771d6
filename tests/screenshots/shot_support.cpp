/*
 * Turns a live widget into a PNG file and supplies the waiting that has to come before it. The
 * waits run the event loop by hand, and save settles the widget itself before grabbing it. One
 * flag, set through setSmallestWindow, changes the window size, the file names and whether layouts
 * are checked, so set it before a pass begins.
 */
#include "screenshots/shot_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QWidget>

#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "router/td_router.h"
#include "support/layout_check.h"

namespace shots {

namespace {
bool smallest = false;
// Adds up over all pictures of the process and is not reset between them.
int faultCount = 0;
}  // namespace

int layoutFaultCount() { return faultCount; }

QSize mainSize() { return smallest ? QSize(1366, 720) : QSize(1366, 800); }
void setSmallestWindow(bool on) { smallest = on; }
bool smallestWindow() { return smallest; }

void settle() {
  // Handling one event may post another, so a single round is not enough; a fixed five keeps
  // repeating events from holding the loop.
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
  // With 100 and 3000 the loop runs 100 ms even when no toast shows, then ends at the first empty
  // toast, or at 3000 ms with one still up.
  while (waited.elapsed() < atMostMs &&
         (waited.elapsed() < atLeastMs || !platform::Overlay::instance()->currentToast().isEmpty()))
    QCoreApplication::processEvents();
}

bool save(QWidget* widget, const QString& out, const QString& name, const QString& language) {
  settle();
  const QString size = smallest ? QStringLiteral("_1366x720") : QString();
  const QString path = QDir(out).filePath(name + size + QLatin1Char('_') + language + QStringLiteral(".png"));
  // At the smallest window every picture is also checked for cut buttons and
  // overlapping controls; what is found is said beside the picture's name.
  if (smallest) {
    QStringList faults = testing_support::layoutFaults(widget);
    const platform::Overlay* overlay = platform::Overlay::instance();
    // The dialog is checked only when the overlay lies inside the grabbed widget; a page in its
    // own window does not show it.
    if (overlay && overlay->isVisible() && overlay->topDialog() && widget->isAncestorOf(overlay))
      faults += testing_support::layoutFaults(overlay->topDialog());
    for (const QString& fault : faults) qWarning("%s: %s", qPrintable(QFileInfo(path).fileName()), qPrintable(fault));
    // Faults are counted but do not fail the picture, which is still written below.
    faultCount += int(faults.size());
  }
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
    // Closed before the result is looked at, so a failed picture leaves no dialog open.
    root.overlay()->closeTop();
    settle();
    if (!ok) return -1;
    ++written;
  }
  return written;
}

MainPage* openMainTab(MyApp& root, int tab) {
  root.resize(mainSize());
  root.router()->toNamed(TdRouter::main);
  settle();
  auto* main = qobject_cast<MainPage*>(root.router()->currentPage());
  if (!main) return nullptr;
  main->logic().switchTap(tab);
  settle();
  return main;
}

}  // namespace shots
