// Tab 0 of the settings dialog, 346 high: the title "基本信息"; the account
// card (logo, name, gender icon, user id and securities account); the phone
// and the address rows, each a box with the masked value and "修改"; and
// "退出登录". Every value is read from the main window's user record and
// stock account when drawn; the two boxes redraw on RefreshBasicInfo.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_basic/basic_info/basic_info_logic.h"

class QAbstractButton;
class QLabel;

class BasicInfoPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 346;

  explicit BasicInfoPage(QWidget* parent = nullptr);

  BasicInfoLogic* logic() const { return logic_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* genderIcon() const { return gender_; }
  QLabel* idLabel() const { return id_; }
  QLabel* phoneBox() const { return phone_; }
  QLabel* emailBox() const { return email_; }
  QAbstractButton* phoneButton() const { return phoneButton_; }
  QAbstractButton* emailButton() const { return emailButton_; }
  QAbstractButton* logoutButton() const { return logout_; }

  // "my_icon_man" or "my_icon_woman", as the gender icon shows now.
  QString genderImage() const { return genderImage_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refreshContacts();

  QPointer<BasicInfoLogic> logic_;
  QLabel* name_;
  QLabel* gender_;
  QLabel* id_;
  QLabel* phone_;
  QLabel* email_;
  QAbstractButton* phoneButton_;
  QAbstractButton* emailButton_;
  QAbstractButton* logout_;
  QString genderImage_;
};
