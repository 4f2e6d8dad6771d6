// The controller of the financing-expiry reminder: its "never notify" button
// asks the server to stop reminding of the contract.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/controller.h"

class FinanceRemindDialogLogic : public platform::Controller {
  Q_OBJECT
 public:
  // `dialog` is the reminder this controller serves, closed on success.
  explicit FinanceRemindDialogLogic(QWidget* dialog);

  // Sends MineApi::financeNoRemind with {"id": applyId} (with the loading
  // indicator). Success closes the reminder; a failure shows the reply's
  // message as a toast and leaves it open for another try or for closing.
  void financeExpireRemind(qint64 applyId);

 private:
  QPointer<QWidget> dialog_;
};
