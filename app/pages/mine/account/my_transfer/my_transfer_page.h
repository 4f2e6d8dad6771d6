// The internal transfer between two accounts of the client's institution,
// 360 wide (wider where a language's labels need more than 76) and as high
// as its content: the head bar "机构内转", the
// securities account ("姓名": "证券 <accountNo>"), the source account
// picker, the currency (HKD or CNH), the reference transferable amount of
// the source in that currency ("--" until a query answered), the amount
// (suffixed with the currency), the target account picker, the remark, the
// note and "提交".
//
// Constructing the view registers its controller unless one is registered
// (which then stays and is used); registering loads the accounts at once.
// The close icon, a successful transfer and a successful confirmation close
// the dialog; a tap elsewhere only takes the keyboard focus away. A dialog
// closed another way (the F6 key) still takes its controller with it.
#pragma once

#include <QPointer>

#include "pages/mine/account/my_transfer/my_transfer_logic.h"
#include "widgets/dialog_frame.h"

class ChooseBoxPage;
class FieldDisablePage;
class MyAlertButtonPage;
class MyAlertFieldPage;
class QHBoxLayout;
class QLabel;
class YouButtonPage;

class MyTransferPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;

  explicit MyTransferPage(QWidget* parent = nullptr);
  ~MyTransferPage() override;

  MyTransferLogic* logic() const { return logic_; }

  FieldDisablePage* accountField() const { return account_; }
  MyAlertButtonPage* sourceRow() const { return sourceRow_; }
  MyAlertButtonPage* targetRow() const { return targetRow_; }
  ChooseBoxPage* currencyTile(int value) const { return value == MyTransferState::kCnh ? cnh_ : hkd_; }
  QLabel* referenceAmount() const { return reference_; }
  MyAlertFieldPage* amountField() const { return amount_; }
  MyAlertFieldPage* remarkField() const { return remark_; }
  YouButtonPage* submitButton() const { return submit_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void retranslate() override;

 private:
  // Shows the controller's state; the account rows are built again when
  // their text or the language changed.
  void redraw(bool rebuildRows = false);
  MyAlertButtonPage* accountRow(bool isOut);

  QPointer<MyTransferLogic> logic_;
  // The label column's width in the current language.
  int labelWidth_ = 76;
  // The boxes take what the label column leaves of the dialog's width.
  int fieldWidth_ = 220;
  FieldDisablePage* account_ = nullptr;
  QWidget* sourceHolder_ = nullptr;
  QWidget* targetHolder_ = nullptr;
  MyAlertButtonPage* sourceRow_ = nullptr;
  MyAlertButtonPage* targetRow_ = nullptr;
  QString sourceShown_;
  QString targetShown_;
  QLabel* currencyLabel_ = nullptr;
  ChooseBoxPage* hkd_ = nullptr;
  ChooseBoxPage* cnh_ = nullptr;
  QLabel* referenceLabel_ = nullptr;
  QLabel* reference_ = nullptr;
  MyAlertFieldPage* amount_ = nullptr;
  MyAlertFieldPage* remark_ = nullptr;
  QLabel* note_ = nullptr;
  YouButtonPage* submit_ = nullptr;
};
