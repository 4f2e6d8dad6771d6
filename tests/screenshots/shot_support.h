// What the screenshot programs share: letting the window settle, waiting out
// what earlier screens left (toasts, slides, failed loads), writing a picture
// as "<name>_<language>.png", shooting a list of dialogs over the window, and
// opening a tab of the main window.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <span>

class MainPage;
class MyApp;
class QWidget;

namespace shots {

// The main window's size in the pictures: 1366 x 800, or the smallest window
// the terminal opens, 1366 x 720, while that pass runs. Pictures of the
// smallest window are named "<name>_1366x720_<language>.png".
QSize mainSize();
void setSmallestWindow(bool smallest);
bool smallestWindow();
// How many layout faults (support/layout_check.h) the pictures of the
// smallest window showed.
int layoutFaultCount();

// Lets posted events and repaints run.
void settle();
// Runs the event loop for `ms` milliseconds (a dialog sliding into its place,
// the replies of a freshly built screen landing).
void wait(int ms);
// Runs the event loop for at least `atLeastMs` (a failed load's toast may
// still be on its way), then until no toast shows, `atMostMs` at the most.
void waitOutToasts(int atLeastMs, int atMostMs);
// Writes `widget`, once settled, into `out` as "<name>_<language>.png"; false
// (and says so) when it cannot.
bool save(QWidget* widget, const QString& out, const QString& name, const QString& language);
// The translation of `key`.
QString tr(const char* key);

// A dialog to shoot, and how to open it over the window.
struct Dialog {
  const char* name;
  std::function<void()> open;
};
// Opens each dialog in turn over `root`, lets a sliding one come to rest when
// `slide`, writes the window and closes the dialog; answers how many were
// written, or -1.
int shootDialogs(MyApp& root, const QString& out, const QString& language, std::span<const Dialog> dialogs,
                 bool slide = false);

// The main window at mainSize() on its tab `tab`; nullptr when it did not
// open.
MainPage* openMainTab(MyApp& root, int tab);

}  // namespace shots
