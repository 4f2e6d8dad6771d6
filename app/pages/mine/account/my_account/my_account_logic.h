// The account overview's controller and state. The state only points at the
// main shell's state, which the overview shows and never changes; the
// controller carries the overview's actions.
//
// Deposit, withdrawal, exchange and internal transfer run the frozen-account
// guard first: a frozen account gets its tip and nothing opens. The fund
// dialogs and the statements are built by other parts of the terminal and
// found by name in the locator's DialogFactories; while none is registered
// under a name, its action opens nothing.
#pragma once

#include <QPointer>
#include <QString>

#include "platform/controller.h"

class MainLogic;
struct MainState;

struct MyAccountState {
  MainState* mainState = nullptr;
};

class MyAccountLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Names of the dialogs opened by the actions, in platform::DialogFactories.
  static inline const QString kDepositDialog = QStringLiteral("deposit");
  static inline const QString kWithdrawalDialog = QStringLiteral("withdrawal");
  static inline const QString kExchangeDialog = QStringLiteral("exchange");
  static inline const QString kTransferDialog = QStringLiteral("internalTransfer");
  static inline const QString kStatementDialog = QStringLiteral("statement");

  explicit MyAccountLogic(MainLogic& main);

  MyAccountState& state() { return state_; }
  MainLogic* main() const;

  void deposit();
  void cash();
  void hh();
  void transfer();
  void statement();
  void todayRate();
  void assetDesc();
  void annualReview();
  // The online account-opening page in the system browser (a deployment
  // setting; nothing opens without one).
  void openAccount();
  void refresh();

 private:
  // Opens dialog `name` over the window when it is registered.
  static void openDialog(const QString& name);
  void guarded(const QString& name);

  QPointer<MainLogic> main_;
  MyAccountState state_;
};
