// The third tab of the "me" page: the bank cards. The operation bar above
// the card table; both follow the controller's "bankCardTab" updates.
//
// The first build registers MyBankCardLogic; later builds use the one
// registered, which lives as long as the main window's route.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/mine/account/bankcard/my_bank_card/my_bank_card_logic.h"

class MyCardListPage;
class MyCardOperatePage;

class MyBankCardPage : public QWidget {
  Q_OBJECT
 public:
  explicit MyBankCardPage(QWidget* parent = nullptr);

  MyBankCardLogic* logic() const { return logic_; }
  MyCardOperatePage* operateBar() const { return operate_; }
  MyCardListPage* cardTable() const { return table_; }

 private:
  void redraw();

  QPointer<MyBankCardLogic> logic_;
  MyCardOperatePage* operate_;
  MyCardListPage* table_;
};
