// The withdrawal dialog, 360 wide: the head bar "提现", the banner, the form
// (trading account, currency tiles, withdrawable amount with "全部", the
// amount, the card selector and its bank, two notes) and "取消" /
// "提交申请". Each form row has its label in the left quarter.
//
// Constructing the view registers its controller unless one is registered
// (which then stays and is used). Only the close icon, "取消" and a
// successful withdrawal close it; a tap anywhere else that no control takes
// takes the keyboard focus away. A dialog closed another way still takes its
// controller with it.
#pragma once

#include <QPointer>

#include "dialog/trade/trade_withdrop/trade_with_drop_logic.h"
#include "widgets/dialog_frame.h"

class ChooseBoxPage;
class MyAlertButtonPage;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;

class TradeWithDropPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kLabelWidth = 90;
  static constexpr int kFieldWidth = 240;
  static constexpr int kFieldHeight = 26;

  explicit TradeWithDropPage(QWidget* parent = nullptr);
  ~TradeWithDropPage() override;

  TradeWithDropLogic* logic() const { return logic_; }

  QLabel* accountBox() const { return account_; }
  ChooseBoxPage* currencyTile(int value) const;
  QLabel* withdrawable() const { return withdrawable_; }
  QAbstractButton* allButton() const { return all_; }
  QLineEdit* amountField() const { return amount_; }
  MyAlertButtonPage* cardSelector() const { return card_; }
  QLabel* bankName() const { return bank_; }
  YouButtonPage* cancelButton() const { return cancel_; }
  YouButtonPage* submitButton() const { return submit_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void retranslate() override;

 private:
  QHBoxLayout* formRow(const char* labelKey, QWidget* content);
  void redrawForm();
  void redrawCard();
  void redrawSubmit();

  QPointer<TradeWithDropLogic> logic_;
  QList<std::pair<QLabel*, const char*>> rowLabels_;
  // The label column holds the longest label of the current language on
  // one line (the English ones are wider than a quarter); the fields take
  // what it leaves of the dialog's width.
  int fieldWidth_ = kFieldWidth;
  void placeLabels();
  QLabel* banner_ = nullptr;
  QLabel* account_ = nullptr;
  ChooseBoxPage* hkd_ = nullptr;
  ChooseBoxPage* cnh_ = nullptr;
  QLabel* withdrawable_ = nullptr;
  QAbstractButton* all_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QHBoxLayout* cardRow_ = nullptr;
  MyAlertButtonPage* card_ = nullptr;
  QLabel* bank_ = nullptr;
  QLabel* settleNote_ = nullptr;
  QLabel* penaltyNote_ = nullptr;
  YouButtonPage* cancel_ = nullptr;
  YouButtonPage* submit_ = nullptr;
};
