// The controller of a password change: it checks the three fields (kept in
// SettingFields between openings), sends the change and, on success, closes
// the dialog, clears the fields and runs the success callback (the tab's
// local logout). The trading-password change also names the stock trading
// account as the main window holds it at that moment. A failure shows the
// reply's message and keeps the fields.
//
// It lives as the dialog's child: a reply that comes after the dialog has
// gone reaches nobody.
#pragma once

#include <functional>

#include "pages/setting/setting_fields.h"
#include "platform/controller.h"

class QWidget;

class ModifyPwdLogic : public platform::Controller {
  Q_OBJECT
 public:
  enum class Kind { Login, Trade };

  ModifyPwdLogic(Kind kind, std::function<void()> onSuccess, QObject* parent);

  // The three texts of `kind`'s dialog.
  static SettingFields::PasswordChange& fieldsOf(Kind kind);

  // "确认修改" of the dialog that shows `dialog`.
  void confirm(QWidget* dialog);
  // The close icon: closes the dialog and clears the fields.
  void cancel(QWidget* dialog);

 private:
  Kind kind_;
  std::function<void()> onSuccess_;
};
