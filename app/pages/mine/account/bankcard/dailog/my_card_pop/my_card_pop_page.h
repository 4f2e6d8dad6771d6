// The personal bank-card dialog, 360 x 410: the head bar ("添加银行卡" or
// "修改银行卡"), the holder's name, the card number, the bank drop-down and,
// for a bank of the list, the country, province and city drop-downs and the
// branch, or for the other bank its details box; "提交" at the foot.
//
// Constructing it registers a new MyCardPopLogic with what the tab hands it.
// The close icon and a passing submit close it; a dialog closed another way
// still takes its controller with it.
#pragma once

#include <QPointer>

#include "pages/mine/account/bankcard/dailog/my_card_pop/my_card_pop_logic.h"
#include "widgets/dialog_frame.h"

class MyAlertButtonPage;
class MyAlertFieldPage;
class MyAlertHeadPage;
class MyBankOtherPage;
class QVBoxLayout;

class MyCardPopPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 410;

  // Opened by the card tab with the values it shows and sends.
  explicit MyCardPopPage(const BankCardDialogInput& input, QWidget* parent = nullptr);
  ~MyCardPopPage() override;

  MyCardPopLogic* logic() const { return logic_; }
  MyAlertHeadPage* head() const { return head_; }
  MyAlertFieldPage* cardNumberField() const { return cardNumber_; }
  MyAlertButtonPage* bankDropDown() const { return bank_; }
  // Null for the other bank.
  MyAlertButtonPage* countryDropDown() const { return country_; }
  MyAlertButtonPage* provinceDropDown() const { return province_; }
  MyAlertButtonPage* cityDropDown() const { return city_; }
  MyAlertFieldPage* branchField() const { return branch_; }
  // Null for a bank of the list.
  MyBankOtherPage* otherDetails() const { return other_; }
  YouButtonPage* submitButton() const { return submit_; }

 private:
  void redrawPicks();
  void redrawHighlight();
  MyAlertButtonPage* dropDown(const char* labelKey, const QString& value, const QString& key,
                              void (MyCardPopLogic::*open)(QWidget*, const QString&));

  QPointer<MyCardPopLogic> logic_;
  MyAlertHeadPage* head_ = nullptr;
  MyAlertFieldPage* cardNumber_ = nullptr;
  QWidget* picks_ = nullptr;
  QVBoxLayout* picksColumn_ = nullptr;
  MyAlertButtonPage* bank_ = nullptr;
  MyAlertButtonPage* country_ = nullptr;
  MyAlertButtonPage* province_ = nullptr;
  MyAlertButtonPage* city_ = nullptr;
  MyAlertFieldPage* branch_ = nullptr;
  MyBankOtherPage* other_ = nullptr;
  YouButtonPage* submit_ = nullptr;
};
