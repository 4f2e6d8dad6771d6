// The controller of the basic-info tab: shows the main window's user record
// as it is now (the contact changes edit it in place and announce it with
// RefreshBasicInfo), opens the two contact changes behind the frozen-account
// guard, and logs out.
#pragma once

#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

struct MainState;

struct BasicInfoState {
  // The main window's state; none while no main window is open.
  MainState* mainState = nullptr;
};

class BasicInfoLogic : public platform::Controller {
  Q_OBJECT
 public:
  BasicInfoLogic();

  BasicInfoState& state() { return state_; }

  void onInit() override;
  void onClose() override;

  // "修改" beside the phone and beside the address: a frozen account gets
  // the frozen-account toast and nothing opens.
  void changePhone();
  void changeEmail();

  // Asks the server to end the session, then ends it here whatever the
  // server answered: restores a maximised window, closes the settings dialog
  // and signs out (both sockets
  // closed, the e-mail-login flag cleared, the stored token forgotten, the
  // login screen shown). When the server could not be asked or refused, its
  // message is shown as a toast.
  void loginOut();

 private:
  BasicInfoState state_;
  Subscription streamBasic;
};
