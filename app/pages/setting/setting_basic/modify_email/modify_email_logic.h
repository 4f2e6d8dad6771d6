// The controller of the e-mail change: it mails a code to the new address
// once that reads as an address, and sends the change with the code. A
// change the server accepted replaces the address and its masked form in the
// user record (ContactRecord), closes the dialog and clears both fields; a
// failure shows the reply's message and keeps them.
//
// It lives as the page's child: a reply that comes after the dialog has gone
// reaches nobody.
#pragma once

#include "platform/controller.h"

class ModifyCaptchaButton;
class QWidget;

class ModifyEmailLogic : public platform::Controller {
  Q_OBJECT
 public:
  explicit ModifyEmailLogic(QObject* parent);

  // "获取验证码": `button` shows the request and the countdown.
  void getCaptcha(ModifyCaptchaButton* button);
  // "确认修改" of the dialog that shows `page`.
  void modify(QWidget* page);
};
