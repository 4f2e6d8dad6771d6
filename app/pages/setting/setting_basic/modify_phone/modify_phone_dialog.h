// The phone change: the address the code is mailed to (masked, read-only),
// the code, the area code chosen from the country list, the new number
// (digits only) and "确认修改". A change the server accepted replaces the
// number, its masked form and the area code in the main window's user record
// and writes the whole record to the local database and the preferences.
//
// The typed number and code are kept between openings (SettingFields); the
// close icon and a success clear them. The area code starts at "86" (China)
// at every opening. The page only shows and forwards presses: its
// ModifyPhoneLogic checks and sends.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_basic/modify_phone/my_pop_country_widget.h"
#include "utils/eventbus/event_bus.h"

class ModifyCaptchaButton;
class ModifyPhoneLogic;
class QAbstractButton;
class QLabel;
class QLineEdit;

class ModifyPhone {
 public:
  // Opens the dialog "修改手机号", not closed by a click beside it.
  static void modifyPhoneDialog();
};

class ModifyPhonePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 262;

  explicit ModifyPhonePage(QWidget* parent = nullptr);

  QLabel* emailBox() const { return email_; }
  QLineEdit* captchaField() const { return captcha_; }
  ModifyCaptchaButton* captchaButton() const { return captchaButton_; }
  QWidget* areaBox() const { return areaBox_; }
  QLineEdit* phoneField() const { return phone_; }
  QAbstractButton* confirmButton() const { return confirm_; }
  QString areaCode() const { return areaCode_; }
  QString areaText() const;
  // The open country list, if any.
  MyPopCountryPage* countryList() const { return countryList_; }

  // Opens the country list right under the area-code box.
  void showCountryList();

 private:
  void choose(const LoadCountryType& country);

  ModifyPhoneLogic* logic_;
  QLabel* email_;
  QLineEdit* captcha_;
  ModifyCaptchaButton* captchaButton_;
  QWidget* areaBox_;
  QLabel* areaLabel_;
  QLineEdit* phone_;
  QAbstractButton* confirm_;
  QString areaCode_;
  QString countryName_;
  QPointer<MyPopCountryPage> countryList_;
  Subscription streamClear_;
};
