// Tab 1 of the settings dialog. With the stock trading account logged in:
// "账户安全" with the trading and the login password ("********" and
// "修改"), "权限设置" with the automatic-login and the algorithmic-trading
// switches, and, where the client may close the account, "注销账户" with
// "账户注销" and its notes behind an information icon. Otherwise a
// placeholder (not logged in, or not opened).
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_account_safety/account_safety/account_safety_logic.h"

class QLabel;
class QVBoxLayout;

// A switch: the picture "mine_trade_confirm_open" (on) or
// "mine_daytime_close" (off), 38 x 23; a press runs the row's action.
class SettingSwitch : public QAbstractButton {
  Q_OBJECT
 public:
  explicit SettingSwitch(QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  void setOn(bool on);
  QSize sizeHint() const override { return {38, 23}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
};

class AccountSafetyPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 346;

  explicit AccountSafetyPage(QWidget* parent = nullptr);

  AccountSafetyLogic* logic() const { return logic_; }
  // The page shown: the settings, or a placeholder.
  QWidget* content() const { return content_; }
  QAbstractButton* tradePasswordButton() const { return tradePassword_; }
  QAbstractButton* loginPasswordButton() const { return loginPassword_; }
  SettingSwitch* authorizeSwitch() const { return authorize_; }
  SettingSwitch* algorithmSwitch() const { return algorithm_; }
  // The close-account section; none while it is not shown.
  QWidget* closeAccountSection() const { return closeSection_; }
  QAbstractButton* closeAccountButton() const { return closeAccount_; }
  QLabel* closeAccountInfo() const { return closeInfo_; }

  // The three notes on closing, joined by line breaks.
  static QString closeAccountNotes();

 private:
  QWidget* buildSettings();
  void refresh();

  QPointer<AccountSafetyLogic> logic_;
  QWidget* content_ = nullptr;
  QAbstractButton* tradePassword_ = nullptr;
  QAbstractButton* loginPassword_ = nullptr;
  SettingSwitch* authorize_ = nullptr;
  SettingSwitch* algorithm_ = nullptr;
  QWidget* closeSection_ = nullptr;
  QAbstractButton* closeAccount_ = nullptr;
  QLabel* closeInfo_ = nullptr;
};
