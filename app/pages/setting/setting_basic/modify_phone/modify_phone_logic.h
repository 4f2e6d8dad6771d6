// The controller of the phone change: it mails a code to the user's own
// address as the record holds it now, and sends the new number with its area
// code and the code. A change the server accepted replaces the number, its
// masked form and the area code in the user record (ContactRecord), closes
// the dialog and clears both fields; a failure shows the reply's message and
// keeps them.
//
// It lives as the page's child: a reply that comes after the dialog has gone
// reaches nobody.
#pragma once

#include <QString>

#include "platform/controller.h"

class ModifyCaptchaButton;
class QWidget;

class ModifyPhoneLogic : public platform::Controller {
  Q_OBJECT
 public:
  explicit ModifyPhoneLogic(QObject* parent);

  // "获取验证码": `button` shows the request and the countdown.
  void getCaptcha(ModifyCaptchaButton* button);
  // "确认修改" of the dialog that shows `page`, with the chosen area code.
  void modify(QWidget* page, const QString& areaCode);
};
