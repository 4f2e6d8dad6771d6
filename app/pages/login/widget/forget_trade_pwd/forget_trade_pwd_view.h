// The forgotten-trading-password dialog, 360 x 330 under the title
// "修改交易密码": the stored address (masked, read-only), the mailed code
// with its code button, the stock trading account (read-only), the new
// trading password twice and "确认修改". Opened from the trading-account
// login step, not closed by a click beside it.
//
// Creating it registers a ForgetTradePwdLogic; closing it removes that
// controller with it.
#pragma once

#include <QPointer>

#include "pages/login/widget/forget_trade_pwd/forget_trade_pwd_logic.h"
#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class EmailCaptchaControl;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;

class ForgetTradePwdPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 330;

  explicit ForgetTradePwdPage(QWidget* parent = nullptr);
  ~ForgetTradePwdPage() override;

  ForgetTradePwdLogic* logic() const { return logic_; }
  QLabel* emailBox() const { return mailNo_; }
  QLabel* accountBox() const { return account_; }
  QLineEdit* captchaField() const { return captcha_; }
  QLineEdit* newPasswordField() const { return newPwd_; }
  QLineEdit* confirmPasswordField() const { return confirmPwd_; }
  EmailCaptchaControl* captchaButton() const { return captchaButton_; }
  QAbstractButton* confirmButton() const { return confirm_; }
  QAbstractButton* closeButton() const;

 private:
  // The code button for the address now loaded: it tests and uses that one.
  void rebuildCaptchaButton();

  QPointer<ForgetTradePwdLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  QLabel* mailNo_;
  QLabel* account_;
  QLineEdit* captcha_;
  QLineEdit* newPwd_;
  QLineEdit* confirmPwd_;
  QHBoxLayout* captchaRow_;
  EmailCaptchaControl* captchaButton_ = nullptr;
  QAbstractButton* confirm_;
};
