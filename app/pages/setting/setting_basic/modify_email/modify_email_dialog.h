// The e-mail change: the old address (masked), the new address, a code
// mailed to the new address, and "确认修改". A change the server accepted
// replaces the address and its masked form in the main window's user record
// and is written to the local database and the preferences at once, so what
// the screens show and what is stored never differ.
//
// The typed address and code are kept between openings (SettingFields); the
// close icon and a success clear them. The page only shows and forwards
// presses: its ModifyEmailLogic checks and sends.
#pragma once

#include <QWidget>

#include "utils/eventbus/event_bus.h"

class ModifyCaptchaButton;
class ModifyEmailLogic;
class QAbstractButton;
class QLabel;
class QLineEdit;

class ModifyEmail {
 public:
  // Opens the dialog "修改邮箱", not closed by a click beside it.
  static void modifyEmailDialog();
};

class ModifyEmailPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 262;

  explicit ModifyEmailPage(QWidget* parent = nullptr);

  QLabel* oldEmailBox() const { return oldEmail_; }
  QLineEdit* emailField() const { return email_; }
  QLineEdit* captchaField() const { return captcha_; }
  ModifyCaptchaButton* captchaButton() const { return captchaButton_; }
  QAbstractButton* confirmButton() const { return confirm_; }

 private:
  ModifyEmailLogic* logic_;
  QLabel* oldEmail_;
  QLineEdit* email_;
  QLineEdit* captcha_;
  ModifyCaptchaButton* captchaButton_;
  QAbstractButton* confirm_;
  Subscription streamClear_;
};
