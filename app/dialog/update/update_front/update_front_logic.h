// The new-version prompt's controller: starts the updater and ends the
// application.
//
// The updater is update/hcwt_update (".exe" on Windows) in the folder of the
// running program, never in the working folder: a folder the terminal happens
// to be started from must not decide what runs. It is started once, with no
// arguments, without a shell and not waited for; two seconds later the
// application ends with exit code 0. An updater that cannot be started ends
// nothing: the prompt says so and the terminal keeps running (a user told to
// update, with no updater to do it, would otherwise just lose the terminal).
#pragma once

#include <QString>

#include "dialog/update/update_front/update_front_state.h"
#include "platform/controller.h"

class QWidget;

class UpdateFrontLogic : public platform::Controller {
  Q_OBJECT
 public:
  static constexpr int kExitDelayMs = 2000;
  static constexpr int kExitCode = 0;

  UpdateFrontState& state() { return state_; }

  // The updater's absolute path, in the program's own folder.
  static QString updaterPath();

  // "立即更新": once started, later presses do nothing.
  void goToUpdate();
  // "不再提醒" and the close icon: removes this controller and closes the
  // dialog that shows `context`. Nothing is remembered: the next check offers
  // the update again.
  void getCancelUpdate(QWidget* context);

 private:
  UpdateFrontState state_;
};
