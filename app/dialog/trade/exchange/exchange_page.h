// The exchange dialog, 360 wide and as high as its content: the head bar
// "换汇", the review notice, the currency given away (two tiles), the
// principal available in it, the amount, the currency received, the
// remark, and "取消" / "提交申请".
//
// Constructing the view registers its controller unless one is registered
// (which then stays and is used). Only the close icon, "取消" and a
// successful application close it; a dialog closed another way still takes
// its controller with it.
#pragma once

#include <QPointer>

#include "dialog/trade/exchange/exchange_logic.h"
#include "widgets/dialog_frame.h"

class ChooseBoxPage;
class MyAlertFieldPage;
class QLabel;

class ExchangePage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;

  explicit ExchangePage(ExchangeLogic::AvailablePrincipal available = {}, QWidget* parent = nullptr);
  ~ExchangePage() override;

  ExchangeLogic* logic() const { return logic_; }
  ChooseBoxPage* hkdTile() const { return hkd_; }
  ChooseBoxPage* cnhTile() const { return cnh_; }
  QLabel* availableMoney() const { return available_; }
  QLabel* inCurrency() const { return inCurrency_; }
  MyAlertFieldPage* amountField() const { return amount_; }
  MyAlertFieldPage* remarkField() const { return remark_; }
  YouButtonPage* submitButton() const { return submit_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void redraw();

  QPointer<ExchangeLogic> logic_;
  ChooseBoxPage* hkd_ = nullptr;
  ChooseBoxPage* cnh_ = nullptr;
  QLabel* available_ = nullptr;
  QLabel* inCurrency_ = nullptr;
  MyAlertFieldPage* amount_ = nullptr;
  MyAlertFieldPage* remark_ = nullptr;
  YouButtonPage* submit_ = nullptr;
};
