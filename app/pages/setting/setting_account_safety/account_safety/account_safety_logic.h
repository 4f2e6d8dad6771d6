// The controller of the account-safety tab: the two permissions read from
// the user row (automatic trading-account login, algorithmic trading), the
// password changes, the request to close the account and the local logout
// that follows a password change or that request.
#pragma once

#include "platform/controller.h"
#include "platform/rx.h"

struct MainState;

struct AccountSafetyState {
  // The main window's state (login type, stock account); none while no main
  // window is open.
  MainState* mainState = nullptr;
  // Automatic trading-account login is authorised (the row's state is 1).
  platform::Rx<bool> grantLoginState{false};
  bool algorithmOn = false;
  bool algorithmAllowed = true;
  // The close-account section shows (not an organisation's user, not frozen).
  bool canCloseAccount = true;
};

class AccountSafetyLogic : public platform::Controller {
  Q_OBJECT
 public:
  AccountSafetyLogic();

  AccountSafetyState& state() { return state_; }

  // Reads the permissions from the user row.
  void onInit() override;

  // The algorithmic-trading switch: frozen-account guard, then switch it
  // over unless it is disabled for this client.
  void algoSwitch();
  // Asks the server for the wanted algorithmic-trading permission; only its
  // success changes the switch and the user row.
  void changeSwitch(bool on);
  // The automatic-login switch: frozen-account guard, then the
  // authorisation dialog.
  void authorizedAction(bool authorized);
  // "修改" of the two passwords: frozen-account guard, then the dialog.
  void modifyLoginPwd();
  void modifyTradePwd();
  // "账户注销": asks for confirmation, then requests the closing.
  void offAccount();

  // Ends the session here without asking the server (the password change or
  // the close request has ended it there): closes the settings dialog and
  // signs out, so no typed password and no session stays behind.
  static void loginOut();

 private:
  void guarded(std::function<void()> action);

  AccountSafetyState state_;
};
