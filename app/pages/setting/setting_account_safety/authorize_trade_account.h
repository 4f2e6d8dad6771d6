// The authorisation of automatic trading-account login, 360 x 220 under the
// title "调整授权": the trading password and "确认调整授权". It grants the
// authorisation when it is not granted and revokes it when it is; only the
// MD5 of the password is sent. The server's success writes the user row and
// calls back with the new state; a failure keeps the typed password.
//
// The password is kept between openings (SettingFields); the close icon and
// a success clear it. The dialog only shows and forwards presses: its
// AuthorizeTradeLogic sends.
#pragma once

#include <functional>

#include "pages/setting/setting_account_safety/authorize_trade_logic.h"
#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QAbstractButton;
class QLineEdit;

class AuthorizeTradePage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 220;

  // `authorized`: the current state (true: the dialog revokes).
  AuthorizeTradePage(bool authorized, std::function<void(bool)> onResult, QWidget* parent = nullptr);

  // Opens the dialog, not closed by a click beside it.
  static void open(bool authorized, std::function<void(bool)> onResult);

  QLineEdit* passwordField() const { return password_; }
  QAbstractButton* confirmButton() const { return confirm_; }
  QAbstractButton* closeButton() const;

 private:
  AuthorizeTradeLogic* logic_;
  BaseDialogTitleBar* titleBar_;
  QLineEdit* password_;
  QAbstractButton* confirm_;
};
