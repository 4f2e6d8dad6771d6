// The two password changes, twins of 360 x 300: "修改登录密码" and
// "修改交易密码", each with the old password, the new one twice and
// "确认修改". The passwords travel as typed (the server compares the old one
// and sets the new one); the trading-password change also names the stock
// trading account. A success closes the dialog, clears the three fields and
// runs the success callback (the tab's local logout); a failure keeps them.
//
// The texts are kept between openings (SettingFields), one set per kind; the
// close icon and a success clear them. The dialog only shows and forwards
// presses: its ModifyPwdLogic checks and sends.
#pragma once

#include <functional>

#include "pages/setting/setting_account_safety/modify_pwd_logic.h"
#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QAbstractButton;
class QLineEdit;

class ModifyPwdPage : public DialogFrame {
  Q_OBJECT
 public:
  using Kind = ModifyPwdLogic::Kind;
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 300;

  ModifyPwdPage(Kind kind, std::function<void()> onSuccess, QWidget* parent = nullptr);

  // Opens the dialog of `kind`, not closed by a click beside it.
  static void open(Kind kind, std::function<void()> onSuccess);

  QLineEdit* oldPasswordField() const { return old_; }
  QLineEdit* newPasswordField() const { return new_; }
  QLineEdit* repeatPasswordField() const { return repeat_; }
  QAbstractButton* confirmButton() const { return confirm_; }
  QAbstractButton* closeButton() const;

 private:
  ModifyPwdLogic* logic_;
  BaseDialogTitleBar* titleBar_;
  QLineEdit* old_;
  QLineEdit* new_;
  QLineEdit* repeat_;
  QAbstractButton* confirm_;
};
