/*
 * Launches the updater detached and keeps the outcome in state_, each change of which is announced
 * through update() so the prompt redraws. A successful launch also arms a one-shot timer that ends
 * the process; a failed one only sets a flag, which leaves goToUpdate open to another press.
 */
#include "dialog/update/update_front/update_front_logic.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/get.h"
#include "platform/process_launcher.h"
#include "widgets/td_dialog_layer.h"

QString UpdateFrontLogic::updaterPath() {
#ifdef Q_OS_WIN
  const QString name = QStringLiteral("update/hcwt_update.exe");
#else
  const QString name = QStringLiteral("update/hcwt_update");
#endif
  return QDir(platform::ProcessLauncher::instance().programFolder()).absoluteFilePath(name);
}

void UpdateFrontLogic::goToUpdate() {
  if (state_.started) return;
  platform::ProcessLauncher& launcher = platform::ProcessLauncher::instance();
  if (!launcher.startDetached(updaterPath(), {})) {
    state_.startFailed = true;
    update();
    return;
  }
  state_.started = true;
  state_.startFailed = false;
  update();
  // Bound to the application, not to this controller: the end comes even
  // when the dialog is taken down in the meantime.
  QTimer::singleShot(kExitDelayMs, QCoreApplication::instance(),
                     [] { platform::ProcessLauncher::instance().exitProcess(kExitCode); });
}

void UpdateFrontLogic::getCancelUpdate(QWidget* context) {
  // Taken before the controller goes: the guarded pointer turns null if the removal takes the
  // widget along. No member may be touched after the removal.
  const QPointer<QWidget> dialog = context;
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
