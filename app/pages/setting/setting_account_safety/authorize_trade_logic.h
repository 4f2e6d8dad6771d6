// The controller of the automatic-login authorisation: it grants the
// authorisation when it is not granted and revokes it when it is, sending
// only the MD5 of the typed trading password. The server's success writes
// the user row, clears the password, closes the dialog and calls back with
// the new state; a failure shows the reply's message and keeps the password.
//
// It lives as the dialog's child: a reply that comes after the dialog has
// gone reaches nobody.
#pragma once

#include <functional>

#include "platform/controller.h"

class QWidget;

class AuthorizeTradeLogic : public platform::Controller {
  Q_OBJECT
 public:
  // `authorized`: the current state (true: the dialog revokes).
  AuthorizeTradeLogic(bool authorized, std::function<void(bool)> onResult, QObject* parent);

  // "确认调整授权" of the dialog that shows `dialog`.
  void confirm(QWidget* dialog);
  // The close icon: closes the dialog and clears the password.
  void cancel(QWidget* dialog);

 private:
  bool authorized_;
  std::function<void(bool)> onResult_;
};
